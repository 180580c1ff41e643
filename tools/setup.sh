#!/usr/bin/env bash
# Sets up, builds and runs Gremble Trap on Debian.
#
#   tools/setup.sh play    install what is missing, build the game alone, play (headless demo when there
#                          is no display)
#   tools/setup.sh test    install what is missing, check the layers' includes (tools/check_layers.sh),
#                          build everything, run every test (one per process, then each test binary
#                          whole and shuffled), then again under the sanitizers, then each fuzz target
#                          for 20 s (tools/fuzz.sh), then the WebAssembly build and its browser tests
#                          (tools/web-test/page_test.mjs), and every recorded solution under node
#                          against the desktop (tools/web/compare_replays.sh)
#   tools/setup.sh build   install what is missing and build the release tree only
#   tools/setup.sh debug   build a debug tree (build/debug) for the debugger
#   tools/setup.sh bench   build and run the benchmarks, the web build's too
#   tools/setup.sh web     install what is missing, build the page (build/web) and serve it on
#                          http://127.0.0.1:8080/ (Ctrl+C stops)
#
# Builds go to build/release, build/sanitize and build/fuzz; the web build's to build/web-deps (its
# libraries, built once), build/wasm, build/web and build/web-node. Quick when nothing is missing or
# changed.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake g++ pkg-config libfmt-dev libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libcpp-httplib-dev libstb-dev libpng-dev libegl-dev
  libgl-dev libgles-dev libx11-dev libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core libgtest-dev libgmock-dev
  libbenchmark-dev xvfb xdotool clang-16 libclang-rt-16-dev)

# The web build: emscripten, node (Debian's acorn for emcc's optimiser), chromium for the browser
# tests, dpkg-dev for apt-get source.
WEB_PACKAGES=(emscripten node-acorn chromium chromium-driver dpkg-dev)

install_missing() {  # install_missing PACKAGE...
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing packages. Run this once, then try again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

JOBS=${GREMBLE_JOBS:-$(nproc)}  # GREMBLE_JOBS caps the build and test jobs on a shared machine
WERROR=OFF
[ "${CI:-}" = "true" ] && WERROR=ON

configure() {  # configure DIR [cmake options...]
  local dir=$1
  shift
  cmake -S . -B "$dir" -DGREMBLE_WERROR="$WERROR" "$@" >/dev/null
}

build_tree() {  # build_tree DIR [cmake options...]: everything (the game, tests, benchmarks)
  configure "$@"
  cmake --build "$1" -j "$JOBS"
}

build_game() {  # build_game DIR [cmake options...]: the gremble program alone, for playing
  configure "$@"
  cmake --build "$1" -j "$JOBS" --target gremble
}

run_tests() {  # run_tests DIR
  ctest --test-dir "$1" --output-on-failure --no-tests=error -j "$JOBS"
}

# Every test binary once more as one process with its cases shuffled, beside ctest's one case per
# process: a case that leans on what an earlier case left in the process fails here. One seed a run,
# printed; rerun a binary with --gtest_shuffle --gtest_random_seed=N to see the same order.
run_whole_binaries() {  # run_whole_binaries DIR
  local logs="$1/whole-runs" seed=$((RANDOM % 99999 + 1))
  mkdir -p "$logs"
  echo "== each test binary run whole, shuffled with seed $seed =="
  # shellcheck disable=SC2016
  find "$1" -maxdepth 1 -name 'tests_*' -type f -executable -print0 |
    xargs -0 -n 1 -P "$JOBS" sh -c '
      log="$0/$(basename "$2").log"
      if "$2" --gtest_shuffle --gtest_random_seed="$1" --gtest_brief=1 >"$log" 2>&1; then exit 0; fi
      echo "failed run whole: $2 --gtest_shuffle --gtest_random_seed=$1 (log: $log)"
      tail -n 20 "$log"
      exit 1' "$logs" "$seed"
}

has_display() { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }

# The web build and its browser tests. npm installs puppeteer-core from the lock file into
# tools/web-test/node_modules (no browser download: the tests drive Debian's chromium).
web_build() {
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    install_missing nodejs npm
  fi
  bash tools/web/build.sh
}

web_driver() {
  if [ ! -d tools/web-test/node_modules/puppeteer-core ] ||
     [ tools/web-test/package-lock.json -nt tools/web-test/node_modules/.package-lock.json ]; then
    (cd tools/web-test && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
}

web_tests() {
  web_build
  web_driver
  node tools/web-test/page_test.mjs
}

mode=${1:-play}
shift || true
install_missing "${PACKAGES[@]}"
case "$mode" in web | test | bench) install_missing "${WEB_PACKAGES[@]}" ;; esac
case "$mode" in
  build)
    build_tree build/release -DCMAKE_BUILD_TYPE=Release
    ;;
  debug)
    build_tree build/debug -DCMAKE_BUILD_TYPE=Debug
    ;;
  play)
    build_game build/release -DCMAKE_BUILD_TYPE=Release
    if has_display; then
      # With no arguments: the game from its boot scene.
      exec build/release/gremble "$@"
    else
      echo "No display: the headless demo plays the combined test level with its recorded solution."
      exec build/release/gremble --headless --level TestLevel/Combined \
        --inputs content/solutions/TestLevel/Combined.txt "$@"
    fi
    ;;
  test)
    # The cheapest check first: every include points down the layers (tools/layers.txt).
    bash tools/check_layers.sh
    build_tree build/release -DCMAKE_BUILD_TYPE=Release
    run_tests build/release
    run_whole_binaries build/release
    echo "== sanitizer build (address + undefined behaviour) =="
    # A unity build: the same sources compiled in batches, about twice as fast; the release tree
    # above still compiles every file on its own.
    build_tree build/sanitize -DCMAKE_BUILD_TYPE=Debug -DGREMBLE_SANITIZE=ON -DGREMBLE_BENCH=OFF \
      -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 run_tests build/sanitize
    echo "== fuzzing (libFuzzer under the sanitizers, 20 s a target) =="
    bash tools/fuzz.sh 20
    echo "== WebAssembly build and browser tests (headless chromium) =="
    web_tests
    echo "== the WebAssembly command line under node: every recorded solution as on the desktop =="
    bash tools/web/compare_replays.sh
    ;;
  web)
    web_build
    exec node tools/web/serve.mjs build/web 8080
    ;;
  bench)
    build_tree build/release -DCMAKE_BUILD_TYPE=Release
    for b in build/release/bench_*; do "$b" "$@"; done
    echo "== web build =="
    web_build
    web_driver
    bash tools/web/build.sh gremble_page_allocs
    node tools/web-test/page_bench.mjs
    bash tools/web/bench_frames.sh
    ;;
  *)
    echo "usage: tools/setup.sh [play|test|build|debug|bench|web]" >&2
    exit 2
    ;;
esac
