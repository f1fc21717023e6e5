# shellcheck shell=bash
# Shared by the Windows scripts: the cross-built static Qt and GoogleTest, kept in a cache
# outside the checkout, and the cross build of the project into build/windows/.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

WIN_BUILD="$BUILD/windows"
WIN_TOOLCHAIN="$ROOT/cmake/mingw-w64-x86_64.cmake"
WIN_CACHE="${TVT_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick-velmora-tool}"

# The static Qt for Windows: Debian's own qt6-base source, the version of the Linux build's Qt,
# so that its host tools (moc, rcc, uic) from /usr serve the cross build as well.
QT_SOURCE_PACKAGE=qt6-base
# Relocatable: the library finds its prefix beside the program, not in a folder of the machine it
# was built on. Without the MIME database (the freedesktop.org one, GPL-2.0-or-later), which the
# program has no use for.
QT_CONFIGURE=(-release -static -static-runtime -nomake tests -nomake examples
  -xplatform win32-g++ -no-opengl -no-feature-vulkan -no-feature-sql -no-feature-network
  -no-feature-printsupport -no-feature-dbus -no-feature-concurrent -no-feature-xml
  -no-feature-tabletevent -no-feature-mimetype-database -feature-relocatable
  -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion)
# The compiler flags of the Qt build, for its scratch folder $1: the source and build paths that
# Qt's own messages name (__FILE__) are written as qtbase/... instead of the scratch folder's.
qt_compile_flags() {
  printf -- '-ffile-prefix-map=%s/source/qt=qtbase -ffile-prefix-map=%s/build=qtbase-build' "$1" "$1"
}

# Prints the version of an installed Debian package, or fails.
package_version() { dpkg-query -W -f='${Version}' "$1"; }

# A cache key: a hash of what decides the bytes of a cached build (the package versions and
# texts given), so that a change to any of them builds a new cache entry beside the old one. The
# toolchain file counts whole, its comments too: editing one builds a new Qt.
cache_key() {
  {
    printf '%s\n' "$@"
    package_version g++-mingw-w64-x86-64-posix
    cat "$WIN_TOOLCHAIN"
  } | sha256sum | cut -c1-16
}

# apt with a sources list of its own (Debian's deb-src, checked against Debian's archive key), so
# that fetching the source changes nothing in the machine's apt set-up and needs no root.
private_apt() {
  local dir="$WIN_CACHE/apt"
  mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial"
  local suite
  suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  printf 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian %s main\n' \
    "$suite" >"$dir/sources.list"
  local tool=$1; shift
  "$tool" -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" \
    -o APT::Sandbox::User="$(id -un)" "$@"
}

# Fetches and unpacks the Qt source of the installed Qt's version into the folder $1 (the
# source with Debian's patches applied). apt checks each file it fetches against the hashes of
# Debian's signed index, and dpkg-source checks them again against the .dsc before unpacking
# (the uploader's own signature on the .dsc it cannot check without Debian's keyring, and says
# so). Fails with a message when the source cannot be had.
fetch_qt_source() {
  local into=$1 version
  version="$(package_version qt6-base-dev)"
  mkdir -p "$into"
  if ! private_apt apt-get -qq update || ! (cd "$into" && private_apt apt-get -qq source --download-only \
      "$QT_SOURCE_PACKAGE=$version" >/dev/null); then
    echo "The Qt source ($QT_SOURCE_PACKAGE $version) could not be fetched from Debian's archive;" \
      "the Windows build needs it." >&2
    return 1
  fi
  (cd "$into" || exit 0
   dpkg-source -x ./*.dsc qt 2>&1 | grep -v -e '^gpgv:' -e 'inline signature' -e '^dpkg-source: info' \
     -e 'patches file .* more than once' -e 'unexpected end of diff' >&2 || true) >/dev/null
  [[ -f "$into/qt/configure" ]] || { echo "Unpacking the Qt source failed" >&2; return 1; }
}

# Copies the licence texts of a Qt source tree $1 into $2: Qt's own, and those of the third-party
# code in it, both the libraries it bundles (src/3rdparty/) and the code and data inside its own
# modules (the Unicode tables, SipHash, parts of the painting code...). Each such folder of the
# source has a qt_attribution.json; it is copied with the licence texts beside it, under the
# folder's own path (LICENSES/src/3rdparty/zlib/, LICENSES/src/corelib/text/, ...). The package
# picks from them what the programs link.
copy_qt_licences() {
  local source=$1 into=$2 attribution folder files
  mkdir -p "$into"
  cp "$source"/LICENSES/*.txt "$into/"
  while read -r attribution; do
    folder=$(dirname "$attribution")
    mapfile -t files < <(find "$source/$folder" -maxdepth 1 -type f \( -iname '*licen[cs]e*' -o -iname 'copying*' \
      -o -iname 'copyright*' \))
    mkdir -p "$into/$folder"
    cp "$source/$attribution" "${files[@]}" "$into/$folder/"
  done < <(cd "$source" && find src util -name qt_attribution.json -not -path '*/tests/*' -not -path '*/examples/*' | sort)
}

# Builds the static Qt into the cache unless it is there. It is built in a scratch folder,
# installed beside its final place and moved there whole, and the build tree is deleted, so an
# interrupted build leaves nothing that looks complete.
QT_PREFIX="$WIN_CACHE/qt-$(cache_key "${QT_CONFIGURE[@]}" "$(qt_compile_flags SCRATCH)" "$(package_version qt6-base-dev)")"
ensure_windows_qt() {
  [[ -f "$QT_PREFIX/.complete" ]] && return 0
  install_packages build wine
  echo "Building the static Qt for Windows into $QT_PREFIX (once; about 20 minutes on 2 cores)"
  mkdir -p "$WIN_CACHE"
  local scratch
  scratch="$(mktemp -d "$WIN_CACHE/qt-build.XXXXXX")"
  # shellcheck disable=SC2064
  trap "rm -rf '$scratch'" EXIT
  fetch_qt_source "$scratch/source"
  local started=$SECONDS
  mkdir -p "$scratch/build"
  (cd "$scratch/build" && "$scratch/source/qt/configure" -prefix "$scratch/install" \
      "${QT_CONFIGURE[@]}" -qt-host-path /usr -- -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
      -DCMAKE_C_FLAGS="$(qt_compile_flags "$scratch")" -DCMAKE_CXX_FLAGS="$(qt_compile_flags "$scratch")" \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$scratch/configure.log" 2>&1 || {
    tail -40 "$scratch/configure.log"; echo "Configuring the Windows Qt failed" >&2; return 1; }
  cmake --build "$scratch/build" --parallel "$(nproc)" >"$scratch/build.log" 2>&1 || {
    grep -m20 -B2 -A8 'error' "$scratch/build.log" | tail -60; echo "Building the Windows Qt failed" >&2; return 1; }
  cmake --install "$scratch/build" >/dev/null
  # Its licence texts, for the package: the static Qt is part of the program.
  copy_qt_licences "$scratch/source/qt" "$scratch/install/LICENSES"
  touch "$scratch/install/.complete"
  rm -rf "$QT_PREFIX"
  mv "$scratch/install" "$QT_PREFIX"
  rm -rf "$scratch"
  trap - EXIT
  echo "Static Qt for Windows built in $((SECONDS - started)) s"
}

# GoogleTest for Windows, from Debian's googletest source, into the cache unless it is there.
GTEST_PREFIX="$WIN_CACHE/googletest-$(cache_key "$(package_version googletest)")"
ensure_windows_gtest() {
  [[ -f "$GTEST_PREFIX/.complete" ]] && return 0
  install_packages build wine
  local scratch
  scratch="$(mktemp -d "$WIN_CACHE/googletest-build.XXXXXX")"
  cmake -S /usr/src/googletest -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$scratch/install" \
    >"$scratch/configure.log" 2>&1 || { cat "$scratch/configure.log"; rm -rf "$scratch"; return 1; }
  if ! { cmake --build "$scratch/build" >"$scratch/build.log" 2>&1 && cmake --install "$scratch/build" >/dev/null; }; then
    tail -40 "$scratch/build.log"; rm -rf "$scratch"; return 1
  fi
  touch "$scratch/install/.complete"
  rm -rf "$GTEST_PREFIX"
  mv "$scratch/install" "$GTEST_PREFIX"
  rm -rf "$scratch"
}

# Configures (once for each cached Qt) and builds the program, docgen and the tests for Windows
# into build/windows/, building the cached Qt and GoogleTest first when they are missing.
build_windows() {
  install_packages build wine
  ensure_windows_qt
  ensure_windows_gtest
  # A build folder configured with another Qt (the configure line above changed) starts afresh.
  if [[ -f "$WIN_BUILD/CMakeCache.txt" ]] &&
      ! grep '^CMAKE_TOOLCHAIN_FILE:' "$WIN_BUILD/CMakeCache.txt" | grep -q -F "=$QT_PREFIX/"; then
    rm -f "$WIN_BUILD/CMakeCache.txt" "$WIN_BUILD/build.ninja"
  fi
  if [[ ! -f "$WIN_BUILD/build.ninja" ]]; then
    cmake -S "$ROOT" -B "$WIN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$QT_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
      -DQT_CHAINLOAD_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
      -DTVT_WINDOWS_ROOTS="$QT_PREFIX;$GTEST_PREFIX" \
      -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
      -DTVT_BUILD_BENCHMARKS=OFF >/dev/null
  fi
  cmake --build "$WIN_BUILD"
}

# A wine prefix of the project's own under build/windows/prefix, with wine's own fonts in it (a
# fresh prefix has none, and wine reads them only from its Fonts folder). Without mono and gecko
# nothing is asked or downloaded. Exports WINEPREFIX and friends for the caller.
WIN_PREFIX="$WIN_BUILD/prefix"
prepare_wine_prefix() {
  install_packages wine
  export WINEPREFIX="$WIN_PREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
  if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    local started
    started=$(date +%s%N)
    DISPLAY='' timeout 300 wine wineboot -i >/dev/null 2>&1 || { echo "creating the wine prefix failed" >&2; return 1; }
    timeout 120 wineserver -w
    local elapsed=$((($(date +%s%N) - started) / 1000000))
    printf 'wine prefix created in %d.%03d s\n' $((elapsed / 1000)) $((elapsed % 1000))
  fi
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp -u /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
}

# A desktop for Windows programs: the scripts' desktop on display :$1 (start_desktop), and one
# wine server for the caller's whole run, its background processes started first with their
# output elsewhere, so that they hold no pipe of the caller's open. Everything ends when the
# caller exits.
start_wine_desktop() {
  install_packages screenshots
  start_desktop "$1"
  trap stop_wine_desktop EXIT
  wineserver -p30
  wine cmd /c exit >/dev/null 2>&1
}
stop_wine_desktop() {
  wineserver -k 2>/dev/null || true
  stop_desktop
}
