#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds, then runs the game or the tests.
#   ./make.sh run              build and start the game
#   ./make.sh test             build and run every test (window tests under Xvfb), the whole suite again
#                              under ASan+UBSan, the two-thread tests under TSan, then the fuzz targets briefly
#   ./make.sh sanitize         only the ASan+UBSan and TSan runs
#   ./make.sh fuzz [SECONDS]   every fuzz target for SECONDS (default 600), one after another
#   ./make.sh build            build only
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev libqt6opengl6-dev libglu1-mesa-dev
          libjpeg62-turbo-dev libsdl2-mixer-dev timgm6mb-soundfont libgtest-dev libbenchmark-dev xvfb xauth
          python3-pil fonts-wqy-zenhei desktop-file-utils fairy-stockfish ccache libxcb1-dev
          qt6-l10n-tools qt6-tools-dev)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# Compiler results are cached across builds and checkouts: a second clone at another path
# reuses what the first compiled, so a test run after a change rebuilds in minutes.
# (NOHASHDIR: the -g1 sanitizer builds would otherwise key on the build folder's path.)
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

# build [target...]: everything, or only the named targets.
build() {
  [ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${LAUNCHER[@]}" >/dev/null
  if (($#)); then cmake --build build --target "$@"; else cmake --build build; fi
}

# Each kind of build keeps its own tree, so a later run rebuilds only what changed.
ASAN_DIR=${JADEBOARD_ASAN_DIR:-build-ci-asan}
TSAN_DIR=${JADEBOARD_TSAN_DIR:-build-ci-tsan}
FUZZ_DIR=${JADEBOARD_FUZZ_DIR:-build-fuzz}
SUPPRESSIONS=$PWD/tools/sanitizers

configure() {
  local dir=$1; shift
  [ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja "${LAUNCHER[@]}" "$@" >/dev/null
}

# ctest on a build tree with a display and no sound device; extra arguments go to ctest.
run_ctest() {
  local dir=$1; shift
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$dir" --output-on-failure -j2 "$@"
}

# The tests whose programs run a think thread beside the window or the protocol loop, or helper
# search threads beside the think (the engine binary itself is run by the protocol-game and
# self-play tests).
TSAN_TESTS=(window_game_test think_control_tests protocol_tests protocol_game_tests selfplay_tests)

sanitize() {
  # The whole suite under AddressSanitizer + UndefinedBehaviorSanitizer; the first report of
  # either fails its test. Leaks inside Qt, Mesa and the X libraries are suppressed by library.
  configure "$ASAN_DIR" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g1 -DJADEBOARD_SANITIZE=ON -DJADEBOARD_BENCH=OFF
  cmake --build "$ASAN_DIR"
  # The tests that start the game as a process of its own: its exit unloads the display
  # driver, whose allocations LeakSanitizer can then name no library for. They run with every
  # other check; our own code's leaks are looked for by the in-process window tests.
  local game_processes='^(program_test|install_game_test)$'
  # intercept_tls_get_addr=0: this runtime's __tls_get_addr hook mistakes a dynamic TLS block
  # that happens to sit 16 bytes into a page for an old glibc header and reads a bogus range
  # from before it, so the leak check's tracer crashed at exit now and then, after tests passed.
  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:intercept_tls_get_addr=0 \
  LSAN_OPTIONS=suppressions=$SUPPRESSIONS/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    run_ctest "$ASAN_DIR" -LE "$game_processes"
  ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    run_ctest "$ASAN_DIR" -L "$game_processes"
  # The two-thread tests under ThreadSanitizer; only races inside Qt and Mesa are suppressed.
  configure "$TSAN_DIR" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g1 -DJADEBOARD_TSAN=ON -DJADEBOARD_BENCH=OFF
  cmake --build "$TSAN_DIR" --target jadeboard-engine "${TSAN_TESTS[@]}"
  local labels; labels="^($(IFS='|'; echo "${TSAN_TESTS[*]}"))\$"
  # A game on a fast clock cannot be played in time by an engine that TSan slows ten times.
  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$SUPPRESSIONS/tsan.supp:print_suppressions=0" \
    run_ctest "$TSAN_DIR" -L "$labels" -E 'AFastClockIsNeverOverstepped'
}

# fuzz SECONDS: the readers' fuzz targets, built with clang, each run for SECONDS on its corpus.
# A long run keeps what it finds in $FUZZ_DIR/corpus/NAME for the next one; a crash leaves its
# input in $FUZZ_DIR/crash-NAME-*.
fuzz() {
  local seconds=$1
  [ -f "$FUZZ_DIR/build.ninja" ] || CXX=clang++ CC=clang cmake -S . -B "$FUZZ_DIR" -G Ninja "${LAUNCHER[@]}" \
      -DJADEBOARD_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$FUZZ_DIR"
  local failed=0
  for target in "$FUZZ_DIR"/bin/fuzz_*; do
    local name=${target##*/fuzz_}
    local work=$FUZZ_DIR/corpus/$name log=$FUZZ_DIR/fuzz-$name.log
    mkdir -p "$work"
    if "$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$FUZZ_DIR/crash-$name-" "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
      echo "fuzz $name: clean, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs"
    else
      echo "fuzz $name: FAILED"; tail -30 "$log"; failed=1
    fi
  done
  return $failed
}

command=${1:-run}
install_missing
case "$command" in
  run)
    # Only the game: the tests and benchmarks are built by the test command.
    build jadeboard
    exec build/bin/jadeboard "${@:2}" ;;
  test)
    build
    run_ctest build
    sanitize
    fuzz "${FUZZ_SECONDS:-5}" ;;
  sanitize) sanitize ;;
  fuzz)
    seconds=${2:-600}
    [[ $seconds =~ ^[1-9][0-9]{0,5}$ ]] || { echo "usage: $0 fuzz [SECONDS]" >&2; exit 2; }
    fuzz "$seconds" ;;
  build) build ;;
  *) echo "usage: $0 [run|test|sanitize|fuzz [SECONDS]|build]" >&2; exit 2 ;;
esac
