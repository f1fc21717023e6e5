# What every Windows executable of the project gets: the program's icon, a version resource and
# one manifest (per-monitor DPI awareness, common controls v6, the Windows versions it knows),
# and a link map beside it, from which the package picks the licences of what it links. Each
# build reads the version resource back out of the executable it linked and checks its strings
# (CheckVersionResource.cmake).
include_guard(GLOBAL)

find_program(TVT_IMAGEMAGICK NAMES convert magick REQUIRED)

# tvt_windows_executable(TARGET DESCRIPTION text ASSEMBLY name)
#   DESCRIPTION is the version resource's FileDescription (what Explorer and the task manager
#   show), with no blank at either end; ASSEMBLY is the manifest's assembly name, one of its own
#   for each executable.
function(tvt_windows_executable target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DESCRIPTION;ASSEMBLY" "")
  if(NOT ARG_DESCRIPTION OR NOT ARG_ASSEMBLY)
    message(FATAL_ERROR "tvt_windows_executable(${target}) needs DESCRIPTION and ASSEMBLY")
  endif()
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}-resources")
  set(TVT_ICON_FILE "${folder}/${target}.ico")
  set(TVT_MANIFEST_FILE "${folder}/${target}.manifest")
  set(TVT_FILE_DESCRIPTION "${ARG_DESCRIPTION}")
  set(TVT_ASSEMBLY_NAME "${ARG_ASSEMBLY}")
  set(TVT_PRODUCT_NAME "Tarnwick Velmora Tool")
  set(TVT_INTERNAL_NAME "${target}")
  set(TVT_ORIGINAL_FILENAME "${target}${CMAKE_EXECUTABLE_SUFFIX}")
  # LegalCopyright: the copyright line of the licence, as it stands there (a quote doubled, as a
  # resource script's string writes it).
  set(licence_file "${PROJECT_SOURCE_DIR}/LICENSE")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${licence_file}")
  file(READ "${licence_file}" licence)
  string(REGEX MATCH "(^|\n)Copyright [^\r\n]*" TVT_LEGAL_COPYRIGHT "${licence}")
  if(NOT TVT_LEGAL_COPYRIGHT)
    message(FATAL_ERROR "${licence_file} has no line that begins with \"Copyright \"")
  endif()
  string(STRIP "${TVT_LEGAL_COPYRIGHT}" TVT_LEGAL_COPYRIGHT)
  string(REPLACE "\"" "\"\"" TVT_LEGAL_COPYRIGHT "${TVT_LEGAL_COPYRIGHT}")

  # The icon is drawn from the one the windows show.
  add_custom_command(
    OUTPUT "${TVT_ICON_FILE}"
    COMMAND "${TVT_IMAGEMAGICK}" "${PROJECT_SOURCE_DIR}/src/core/icons/AppIcon.xpm"
            -define icon:auto-resize=32,16 "${TVT_ICON_FILE}"
    DEPENDS "${PROJECT_SOURCE_DIR}/src/core/icons/AppIcon.xpm"
    COMMENT "Drawing the icon of ${target}"
    VERBATIM)
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Executable.manifest.in" "${TVT_MANIFEST_FILE}" @ONLY)
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Executable.rc.in" "${folder}/${target}.rc" @ONLY)

  # The target may be one of another folder, which cannot see this folder's outputs by
  # themselves: a target of this folder makes them first.
  add_custom_target(${target}_windows_resources DEPENDS "${TVT_ICON_FILE}")
  add_dependencies(${target} ${target}_windows_resources)
  set_source_files_properties("${folder}/${target}.rc" TARGET_DIRECTORY ${target} PROPERTIES
    OBJECT_DEPENDS "${TVT_ICON_FILE};${TVT_MANIFEST_FILE}")
  target_sources(${target} PRIVATE "${folder}/${target}.rc")
  target_link_options(${target} PRIVATE "LINKER:-Map=$<TARGET_FILE:${target}>.map")

  # Each time it is linked, the version resource is read back out of the executable and checked;
  # a fault fails the build. (A target of this folder, as the executable may be another's.)
  set(checked "${folder}/${target}.version-checked")
  add_custom_command(
    OUTPUT "${checked}"
    COMMAND "${CMAKE_COMMAND}" "-DWINDRES=${CMAKE_RC_COMPILER}" "-DEXECUTABLE=$<TARGET_FILE:${target}>"
            "-DLICENSE=${licence_file}" "-DDESCRIPTION=${ARG_DESCRIPTION}"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckVersionResource.cmake"
    COMMAND "${CMAKE_COMMAND}" -E touch "${checked}"
    DEPENDS ${target} "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckVersionResource.cmake"
    COMMENT "Checking the version resource of ${target}"
    VERBATIM)
  add_custom_target(${target}_version_check ALL DEPENDS "${checked}")
endfunction()
