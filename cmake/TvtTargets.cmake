# Shared helpers for the project's targets.

set(TVT_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

# Applies the project's warning set to a target.
function(tvt_warnings target)
  target_compile_options(${target} PRIVATE ${TVT_WARNINGS})
endfunction()

# Compiles the bytes of INPUT into the logic library as
#   extern const unsigned char SYMBOL[]; extern const std::size_t SYMBOL_size;
# so that nothing is read from disk at run time.
function(tvt_embed_file target input symbol)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P "${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake"
    DEPENDS "${input}" "${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake"
    COMMENT "Embedding ${input}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()

# tvt_add_gtest(NAME SOURCES... [WIDGETS] [LIBS ...])
# A GoogleTest program registered with CTest. WIDGETS links the widget library and runs the
# program with a QApplication: on Qt's offscreen platform, on Windows on the windows platform
# (tests/support/WidgetTestMain.cpp says why).
function(tvt_add_gtest name)
  cmake_parse_arguments(T "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  # A widget test needs the widgets: a logic-only build (TVT_BUILD_GUI=OFF) leaves it out.
  if(T_WIDGETS AND NOT TVT_BUILD_GUI)
    return()
  endif()
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  tvt_warnings(${name})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  if(T_WIDGETS)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE tvt_widgets tvt_widget_test_main Qt6::Test GTest::gtest
                                          GTest::gmock ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE tvt_logic GTest::gtest_main GTest::gmock ${T_LIBS})
  endif()
  target_compile_definitions(${name} PRIVATE
    TVT_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TVT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(CMAKE_CROSSCOMPILING)
    # Under the emulator (wine) each start costs seconds, so a cross-built test program runs
    # whole, as one test. The widget tests run on one real desktop, sharing its pointer and its
    # focus: one program at a time.
    add_test(NAME ${name} COMMAND ${name})
    if(T_WIDGETS)
      set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
  else()
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
