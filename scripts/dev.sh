#!/usr/bin/env bash
# One entry for setting up, building, running and testing, so the README's
# commands and CI cannot drift apart.
#   scripts/dev.sh setup   install what is missing
#   scripts/dev.sh build   set up, then build the normal configuration
#   scripts/dev.sh run     set up, build, run the main job
#   scripts/dev.sh test    set up, build and run every test, normal and sanitized
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${GNX_BUILD_DIR:-$root/build}
jobs=${GNX_JOBS:-$(nproc)}

# Let clones in other folders (CI's, a second checkout) reuse what ccache holds.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}

packages=(cmake g++ ccache python3 tcl8.6-dev libboost-dev libmsgsl-dev libtbb-dev
          libssl-dev libgtest-dev libgmock-dev libbenchmark-dev)

setup() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

# Runs a step and says how long it took, so the build's share of CI's time
# budget stays in sight as the code grows.
timed() {   # label, command...
  local label=$1 start=$SECONDS; shift
  "$@"
  echo "== $label: $((SECONDS - start)) s"
}

configure_and_build() {   # dir, extra cmake args...
  local dir=$1; shift
  cmake -S "$root" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

run_tests() {   # dir
  (cd "$1" && ctest --output-on-failure -j "$jobs")
}

cmd=${1:-test}
case "$cmd" in
  setup) setup ;;
  build) setup; configure_and_build "$build_dir" ;;
  run)
    setup
    configure_and_build "$build_dir"
    if [ -x "$build_dir/bin/velmora_gnx" ]; then
      "$root/examples/run.sh" "$build_dir"
    else
      echo "The libraries are built in $build_dir/lib; the command-line tool is not built yet."
    fi
    ;;
  test)
    setup
    echo "== normal build =="
    timed "normal build" configure_and_build "$build_dir"
    timed "normal tests" run_tests "$build_dir"
    echo "== AddressSanitizer + UndefinedBehaviorSanitizer build =="
    timed "sanitizer build" configure_and_build "$build_dir-asan" \
      -DGNX_SANITIZE=ON -DGNX_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      timed "sanitizer tests" run_tests "$build_dir-asan"
    ;;
  *) echo "usage: $0 setup|build|run|test" >&2; exit 2 ;;
esac
