# shellcheck shell=bash
# Shared by the scripts: where things are, and installing what is missing.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TVT_BUILD_DIR:-$ROOT/build}"

# Installs the Debian packages listed in the named files under scripts/packages/ that are not
# installed yet (with sudo when not root).
install_packages() {
  local wanted=() missing=() list pkg
  for list in "$@"; do
    while read -r pkg; do
      [[ -z "$pkg" || "$pkg" == \#* ]] && continue
      wanted+=("$pkg")
    done < "$ROOT/scripts/packages/$list.txt"
  done
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  ((${#missing[@]} == 0)) && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [[ "$(id -u)" -ne 0 ]] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures the project in $BUILD, once.
configure_project() {
  if [[ ! -f "$BUILD/build.ninja" ]]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
}

# Configures (once) and builds the project.
build_project() {
  configure_project
  cmake --build "$BUILD"
}

# Configures (once) and builds only the targets named, and what they need.
build_targets() {
  configure_project
  cmake --build "$BUILD" --target "$@"
}

# Configures (once) and builds the libFuzzer targets with clang in their own folder.
FUZZ_BUILD="$BUILD/fuzz"
build_fuzzers() {
  install_packages fuzz
  if [[ ! -f "$FUZZ_BUILD/build.ninja" ]]; then
    CXX=clang++-14 cmake -S "$ROOT" -B "$FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTVT_BUILD_GUI=OFF -DTVT_BUILD_TESTS=OFF -DTVT_BUILD_BENCHMARKS=OFF -DTVT_BUILD_FUZZERS=ON \
      -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
  fi
  cmake --build "$FUZZ_BUILD"
}

# Runs every fuzz target for the given number of seconds over its seed corpus under fuzz/corpus/
# (new inputs go to a scratch folder, the committed seeds stay as they are). Fails on a crash;
# the crashing input is kept under $FUZZ_BUILD/artifacts/.
run_fuzzers() {
  local seconds="$1" target name corpus scratch
  mkdir -p "$FUZZ_BUILD/artifacts"
  for target in "$FUZZ_BUILD"/fuzz/fuzz_*; do
    [[ -x "$target" ]] || continue
    name="$(basename "$target")"; name="${name#fuzz_}"; name="${name//_/-}"
    corpus="$ROOT/fuzz/corpus/$name"
    scratch="$FUZZ_BUILD/scratch/$name"
    mkdir -p "$scratch" "$corpus"
    echo "-- fuzzing $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=0 \
      -artifact_prefix="$FUZZ_BUILD/artifacts/$name-" "$scratch" "$corpus" >"$FUZZ_BUILD/$name.log" 2>&1 || {
        tail -40 "$FUZZ_BUILD/$name.log"
        echo "fuzz target $name failed; its input is under $FUZZ_BUILD/artifacts/"
        return 1
      }
  done
}

# A desktop of the caller's own: Xvfb on the X display :$1 (1280x900 at 96 dpi) with openbox,
# DISPLAY exported. Returns once the server takes connections and openbox manages its screen (a
# window mapped while the window manager is still starting may never be shown); fails with a
# message when either does not come up in time. Both end when the caller exits: stop_desktop is
# the EXIT trap, and a caller that sets a trap of its own calls stop_desktop from it.
start_desktop() {
  install_packages desktop
  local display=":$1" ready _
  ready="$(mktemp)"
  # Xvfb writes its display's number to fd 3 once it takes connections; one that cannot have the
  # display (another server holds it) ends without writing, and that other server is not used.
  Xvfb "$display" -screen 0 1280x900x24 -dpi 96 -nolisten tcp -displayfd 3 3>"$ready" >/dev/null 2>&1 &
  DESKTOP_XVFB=$!
  trap stop_desktop EXIT
  for _ in $(seq 100); do
    if [[ -s "$ready" ]] || ! kill -0 "$DESKTOP_XVFB" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if [[ ! -s "$ready" ]]; then
    rm -f "$ready"
    echo "Xvfb did not start on $display (does another X server hold it?)" >&2
    return 1
  fi
  rm -f "$ready"
  export DISPLAY="$display"
  openbox >/dev/null 2>&1 &
  DESKTOP_WM=$!
  # openbox sets the root window's _NET_SUPPORTING_WM_CHECK once it manages the screen.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$DESKTOP_WM" 2>/dev/null || break
    sleep 0.1
  done
  echo "openbox did not come up on $display" >&2
  return 1
}
stop_desktop() {
  kill "${DESKTOP_WM:-}" "${DESKTOP_XVFB:-}" 2>/dev/null || true
}
