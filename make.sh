#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds, then runs the game or the tests.
#   ./make.sh run    build and start the game
#   ./make.sh test   build and run every test (window tests under Xvfb), then the fuzz targets briefly
#   ./make.sh build  build only
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev libqt6opengl6-dev libglu1-mesa-dev
          libjpeg62-turbo-dev libsdl2-mixer-dev timgm6mb-soundfont libgtest-dev libbenchmark-dev xvfb xauth
          python3-pil fonts-wqy-zenhei desktop-file-utils)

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

# build [target...]: everything, or only the named targets.
build() {
  [ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  if (($#)); then cmake --build build --target "$@"; else cmake --build build; fi
}

fuzz_briefly() {
  # The readers' fuzz targets, built with clang, each run for a few seconds on its corpus.
  [ -f build-fuzz/build.ninja ] || CXX=clang++ CC=clang cmake -S . -B build-fuzz -G Ninja \
      -DJADEBOARD_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz
  local failed=0
  for target in build-fuzz/bin/fuzz_*; do
    local name=${target##*/fuzz_}
    local corpus=fuzz/corpus/$name
    local work; work=$(mktemp -d)
    if "$target" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=10 -print_final_stats=0 "$work" "$corpus" \
        >"$work.log" 2>&1; then
      echo "fuzz $name: clean"
    else
      echo "fuzz $name: FAILED"; tail -30 "$work.log"; failed=1
    fi
    rm -rf "$work" "$work.log"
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
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
      ctest --test-dir build --output-on-failure -j2
    fuzz_briefly ;;
  build) build ;;
  *) echo "usage: $0 [run|test|build]" >&2; exit 2 ;;
esac
