# Debian's hardening for the Linux build, what dpkg-buildflags gives with hardening=+all (a
# position-independent executable, the strong stack protector, _FORTIFY_SOURCE=2 where the code
# is optimised, full RELRO: -z relro with -z now), with the stack-clash and control flow
# protection that later Debian releases add to it. Applied to every target of the project, the
# program's, docgen's, the tests' and the benchmarks' alike, so that what is tested is what is
# shipped; scripts/suites/package checks the objects and the installed programs. The Windows
# build keeps the toolchain's own protection (ASLR and DEP), which the wine suite checks.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR CMAKE_CROSSCOMPILING OR
   NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(OUTPUT_VARIABLE tvt_pie_output LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
  message(FATAL_ERROR "The linker cannot build a position-independent executable:\n${tvt_pie_output}")
endif()

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "TVT_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    add_compile_options(${flag})
  endif()
endforeach()

# _FORTIFY_SOURCE checks only optimised code (glibc warns of it without -O), so a Debug build
# goes without it. Nor does a build under AddressSanitizer (the fuzzers'), which does not support
# source fortification: with it, the sanitizer misses some faults or reports false ones.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

add_link_options(LINKER:-z,relro LINKER:-z,now)
