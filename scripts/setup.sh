#!/usr/bin/env bash
# Installs what the build needs, builds, and then plays or tests.
#   scripts/setup.sh play   install, build, start the game
#   scripts/setup.sh test   install, build, run the whole suite (plain and sanitized),
#                           a short fuzzing campaign (scripts/fuzz.sh) and the
#                           cross-architecture check (tests/cross, an arm64 build)
#   scripts/setup.sh build  install and build only
#   scripts/setup.sh web    install, build the browser build, serve it on 127.0.0.1
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-build}
shift || true

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfreetype-dev
  libx11-dev libstb-dev libpng-dev libpugixml-dev zlib1g-dev libmp3lame-dev libmpg123-dev rapidjson-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev libfuzzer-14-dev
  openjdk-17-jdk-headless
  fonts-dejavu-core fonts-freefont-ttf fonts-leckerli-one
  xvfb xauth
  clang-format clang-tidy
  desktop-file-utils appstream dpkg-dev file python3-debian
  emscripten node-acorn chromium python3-websocket
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
as_root=()
if [[ $(id -u) -ne 0 ]] && command -v sudo >/dev/null; then
  as_root=(sudo)
fi
if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]] && ((${#as_root[@]} == 0)); then
    echo "setup: these Debian packages are missing: ${missing[*]}" >&2
    echo "setup: run this script as root so that it can install them" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The cross-architecture check (preset arm64, tests/cross): Debian's arm64
# cross compiler, qemu-user, and the arm64 packages of what the build links.
# libjack-dev:arm64 is named because without it the resolver satisfies
# libsdl2-mixer-dev:arm64 with jackd2, which conflicts with the installed
# jack. Multiarch wants the same versions on both architectures, so apt may
# upgrade some amd64 libraries in the same step.
cross_packages=(
  g++-aarch64-linux-gnu qemu-user pkgconf:arm64
  libsdl2-dev:arm64 libsdl2-mixer-dev:arm64 libjack-dev:arm64 libsdl2-ttf-dev:arm64 libfreetype-dev:arm64
  libx11-dev:arm64 libstb-dev:arm64 libpng-dev:arm64 libpugixml-dev:arm64 zlib1g-dev:arm64
  libmp3lame-dev:arm64 libmpg123-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
)
ensure_cross() {
  local p missing_cross=()
  for p in "${cross_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing_cross+=("$p")
  done
  ((${#missing_cross[@]})) || return 0
  if [[ $(id -u) -ne 0 ]] && ((${#as_root[@]} == 0)); then
    echo "setup: these Debian packages are missing: ${missing_cross[*]}" >&2
    echo "setup: run this script as root so that it can install them" >&2
    exit 1
  fi
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "setup: adding the arm64 architecture"
    "${as_root[@]}" dpkg --add-architecture arm64
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  fi
  echo "setup: installing ${missing_cross[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing_cross[@]}"
}

# The browser build compiles FreeType, pugixml and zlib from Debian's own
# source packages, which apt fetches only with a deb-src entry: one copy of
# each deb stanza of the system's sources, with the same mirrors and suites.
src_list=/etc/apt/sources.list.d/zintrel-deb-src.sources
ensure_deb_src() {
  if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src' /etc/apt/sources.list; then
    return
  fi
  local stanzas
  stanzas=$(awk '
    /^[[:space:]]*$/ { if (keep) print ""; keep = 0; next }
    /^Types:/ { keep = ($0 ~ /(^|[[:space:]])deb([[:space:]]|$)/); if (keep) print "Types: deb-src"; next }
    /^#/ { next }
    keep { print }
    END { if (keep) print "" }' /etc/apt/sources.list.d/*.sources 2>/dev/null)
  if [[ -z $stanzas && -f /etc/apt/sources.list ]]; then
    stanzas=$(sed -n 's/^deb\([[:space:]]\)/deb-src\1/p' /etc/apt/sources.list)
    src_list=/etc/apt/sources.list.d/zintrel-deb-src.list
  fi
  if [[ -z $stanzas ]]; then
    echo "setup: found no Debian sources to copy as deb-src" >&2
    return 1
  fi
  echo "setup: adding source package entries ($src_list)"
  printf '%s\n' "$stanzas" | "${as_root[@]}" tee "$src_list" >/dev/null
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
}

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
    # The cross tools first: installing them may upgrade amd64 libraries
    # that the builds below link.
    ensure_cross
    # Style first: it takes seconds and says at once what is off.
    scripts/check-style.sh format
    build default
    build asan
    ensure_deb_src
    build web
    # The window tests need a display: without one, run the suites under a
    # virtual X server; audio goes to SDL's dummy driver.
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    run=()
    if [[ -z ${DISPLAY:-} ]] && command -v xvfb-run >/dev/null; then
      run=(xvfb-run -a -s "-screen 0 1024x768x24")
    fi
    "${run[@]}" ctest --preset default -j "$jobs"
    JOBS=$jobs scripts/check-style.sh tidy
    "${run[@]}" ctest --preset asan -j "$jobs"
    # A short fuzzing campaign (the script builds the fuzz preset), so the
    # libFuzzer build cannot rot; then every corpus replayed as a test there.
    ZINTREL_BUILD_JOBS=$jobs scripts/fuzz.sh --jobs "$jobs" 5
    ctest --preset fuzz -j "$jobs"
    # The browser tests: headless Chromium, one browser per test.
    ctest --preset web -j "$(( jobs < 4 ? jobs : 4 ))"
    # The cross-architecture check: the arm64 build of the runner and of the
    # engine's units, run under qemu-aarch64 against the native build
    # (the whole arm64 suite is the arm64 preset, for a run by hand).
    cmake --preset arm64 >/dev/null
    cmake --build --preset arm64-check -j "$jobs"
    ctest --preset arm64-check -j "$jobs" ;;
  web)
    # The browser build packages the desktop build's generated assets.
    build default
    ensure_deb_src
    build web
    port=${ZINTREL_WEB_PORT:-8080}
    echo "setup: serving build-web/ at http://127.0.0.1:$port/ (Ctrl-C ends it)"
    exec python3 -m http.server --bind 127.0.0.1 --directory build-web "$port" ;;
  *)
    echo "usage: scripts/setup.sh play|test|build|web [game options]" >&2
    exit 2 ;;
esac
