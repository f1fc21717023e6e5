# Fails when a C++ file of the project is not formatted as .clang-format says.
# Run by ctest as: cmake -DROOT=<project folder> -DCLANG_FORMAT=<program> -P FormatCheck.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${CLANG_FORMAT}")
  message(FATAL_ERROR "clang-format was not found (the Debian package clang-format)")
endif()
set(files)
foreach(folder src tests bench fuzz tools)
  file(GLOB_RECURSE found "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
  list(APPEND files ${found})
endforeach()
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no C++ files found under ${ROOT}")
endif()
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run -Werror ${files}
                RESULT_VARIABLE result ERROR_VARIABLE findings)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${findings}\nNot formatted: run clang-format -i on the files named above")
endif()
message(STATUS "${count} files formatted as .clang-format says")
