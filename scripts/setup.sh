#!/usr/bin/env bash
# Installs what the build needs, builds, and then plays or tests.
#   scripts/setup.sh play   install, build, start the game
#   scripts/setup.sh test   install, build, run the whole suite (plain and sanitized)
#                           and a short fuzzing campaign (scripts/fuzz.sh)
#   scripts/setup.sh build  install and build only
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-build}
shift || true

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfreetype-dev
  libx11-dev libstb-dev libpugixml-dev zlib1g-dev libmp3lame-dev libmpg123-dev rapidjson-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev libfuzzer-14-dev
  openjdk-17-jdk-headless
  fonts-dejavu-core fonts-freefont-ttf fonts-leckerli-one
  xvfb xauth
  desktop-file-utils appstream dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  as_root=()
  if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null; then
      as_root=(sudo)
    else
      echo "setup: these Debian packages are missing: ${missing[*]}" >&2
      echo "setup: run this script as root so that it can install them" >&2
      exit 1
    fi
  fi
  echo "setup: installing ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
}

case "$mode" in
  build)
    build default ;;
  play)
    build default
    exec ./build/zintrel "$@" ;;
  test)
    build default
    build asan
    # The window tests need a display: without one, run the suites under a
    # virtual X server; audio goes to SDL's dummy driver.
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    run=()
    if [[ -z ${DISPLAY:-} ]] && command -v xvfb-run >/dev/null; then
      run=(xvfb-run -a -s "-screen 0 1024x768x24")
    fi
    "${run[@]}" ctest --preset default -j "$jobs"
    "${run[@]}" ctest --preset asan -j "$jobs"
    # A short fuzzing campaign, so the libFuzzer build cannot rot; it also
    # replays every corpus through the fuzz build.
    build fuzz
    ctest --preset fuzz -j "$jobs"
    ZINTREL_BUILD_JOBS=$jobs scripts/fuzz.sh --jobs "$jobs" 5 ;;
  *)
    echo "usage: scripts/setup.sh play|test|build [game options]" >&2
    exit 2 ;;
esac
