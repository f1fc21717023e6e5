# Reads the version resource back out of a built Windows executable and checks its strings:
# every one the version resource should hold is there, once and not empty, none has a blank at
# either end (Explorer shows them as they are), FileDescription is the one the executable was
# given and LegalCopyright is the copyright line of the licence. Quiet when all is well. (The
# texts are ASCII: windres writes any other character escaped, and so would a fault say it.)
#
#   cmake -DWINDRES=x86_64-w64-mingw32-windres -DEXECUTABLE=program.exe -DLICENSE=LICENSE
#         -DDESCRIPTION=text -P CheckVersionResource.cmake
cmake_minimum_required(VERSION 3.25)

foreach(variable WINDRES EXECUTABLE LICENSE DESCRIPTION)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "CheckVersionResource.cmake needs -D${variable}=...")
  endif()
endforeach()

# windres reads the resources of an executable and writes them as a resource script.
execute_process(
  COMMAND "${WINDRES}" --input "${EXECUTABLE}" --input-format coff --output-format rc
  OUTPUT_VARIABLE script
  ERROR_VARIABLE error
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${WINDRES} cannot read the resources of ${EXECUTABLE}: ${error}")
endif()

file(READ "${LICENSE}" licence)
string(REGEX MATCH "(^|\n)Copyright [^\r\n]*" copyright "${licence}")
string(STRIP "${copyright}" copyright)
set(expected_FileDescription "${DESCRIPTION}")
set(expected_LegalCopyright "${copyright}")

# A blank as windres writes it: itself, or escaped (a tab, a line end, a control character, the
# no-break and the other Unicode spaces).
set(blank "([ \t]|\\\\[tnrvf]|\\\\0[0-3][0-7]|\\\\[02]40|\\\\x(000[9a-d]|0020|00a0|1680|200[0-9ab]|2028|2029|202f|205f|3000|feff))")

# The string table's values: VALUE "Name", "text" (L"text" when it holds more than ASCII), with
# a quote inside the text doubled; a semicolon stands in for another character meanwhile, as
# CMake's lists are split at semicolons.
string(ASCII 1 semicolon)
string(REPLACE ";" "${semicolon}" script "${script}")
string(REGEX MATCHALL "VALUE \"[A-Za-z]+\", L?\"([^\"]|\"\")*\"" values "${script}")
set(faults)
set(names)
foreach(value IN LISTS values)
  string(REGEX REPLACE "^VALUE \"([A-Za-z]+)\", L?\"(.*)\"$" "\\1" name "${value}")
  string(REGEX REPLACE "^VALUE \"([A-Za-z]+)\", L?\"(.*)\"$" "\\2" text "${value}")
  string(REPLACE "\"\"" "\"" text "${text}")
  string(REPLACE "${semicolon}" ";" text "${text}")
  if(name IN_LIST names)
    list(APPEND faults "${name} is given twice")
  endif()
  list(APPEND names "${name}")
  if(text STREQUAL "")
    list(APPEND faults "${name} is empty")
  elseif(text MATCHES "^${blank}" OR text MATCHES "${blank}$")
    list(APPEND faults "${name} \"${text}\" has a blank at an end")
  endif()
  if(DEFINED expected_${name} AND NOT text STREQUAL expected_${name})
    list(APPEND faults "${name} is \"${text}\", not \"${expected_${name}}\"")
  endif()
endforeach()
foreach(name FileDescription FileVersion InternalName LegalCopyright OriginalFilename ProductName
             ProductVersion)
  if(NOT name IN_LIST names)
    list(APPEND faults "no ${name}")
  endif()
endforeach()

if(faults)
  list(JOIN faults "; " faults)
  message(FATAL_ERROR "the version resource of ${EXECUTABLE}: ${faults}")
endif()
