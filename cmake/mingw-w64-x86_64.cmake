# Cross compiling for 64-bit Windows with the mingw-w64 tools (Debian g++-mingw-w64-x86-64).
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DTVT_BUILD_GUI=OFF -DTVT_BUILD_TESTS=OFF -DTVT_BUILD_BENCHMARKS=OFF
# scripts/windows/build builds the whole program this way, against a static Qt.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TVT_MINGW_PREFIX x86_64-w64-mingw32)
# The posix flavour: it has std::thread and the full C++20 library.
find_program(CMAKE_C_COMPILER NAMES ${TVT_MINGW_PREFIX}-gcc-posix ${TVT_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${TVT_MINGW_PREFIX}-g++-posix ${TVT_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${TVT_MINGW_PREFIX}-windres)

# The mingw root, and the folders of libraries built for Windows outside it (the static Qt and
# GoogleTest that scripts/windows/ keeps in its cache), given as TVT_WINDOWS_ROOTS.
set(CMAKE_FIND_ROOT_PATH /usr/${TVT_MINGW_PREFIX} ${TVT_WINDOWS_ROOTS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs carry their C and C++ runtimes, so they run without the compiler's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
