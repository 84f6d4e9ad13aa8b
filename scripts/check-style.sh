#!/usr/bin/env bash
# Checks the sources against the committed style files.
#   scripts/check-style.sh          both checks below
#   scripts/check-style.sh format   clang-format (.clang-format): every C++ source
#                                   of the repository must already be formatted
#   scripts/check-style.sh tidy     clang-tidy (.clang-tidy) over the default
#                                   build's compile database; any finding fails
# Exits non-zero when a check finds something. Needs clang-format and
# clang-tidy (Debian: clang-format, clang-tidy) and, for tidy, the default
# build (made here when it is missing), whose generated headers the sources
# include.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-all}
jobs=${JOBS:-$(nproc)}
status=0

check_format() {
  echo "check-style: clang-format"
  # Sources of the repository only, never the build folders.
  if ! git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r -n 50 -P "$jobs" clang-format --dry-run -Werror; then
    echo "check-style: files above are not formatted; run clang-format -i on them" >&2
    status=1
  fi
}

check_tidy() {
  echo "check-style: clang-tidy"
  local db=build/compile_commands.json
  if [[ ! -f $db ]]; then
    cmake --preset default >/dev/null
    cmake --build --preset default -j "$jobs"
  fi
  # The database also names generated sources in the build folder; only our
  # own files are checked (headers through .clang-tidy's filter).
  local files
  files=$(python3 - "$db" "$PWD" <<'EOF'
import json, sys
root = sys.argv[2] + "/"
seen = set()
for entry in json.load(open(sys.argv[1])):
    path = entry["file"]
    if path.startswith(root) and not path[len(root):].startswith("build") and path not in seen:
        seen.add(path)
        print(path)
EOF
  )
  local log
  log=$(mktemp)
  # --warnings-as-errors makes every finding a failure. The build's -Werror
  # would turn clang's own compiler warnings into errors that no check list
  # can leave out; they stay warnings, which .clang-tidy drops.
  if ! printf '%s\n' "$files" | xargs -r -n 4 -P "$jobs" \
       clang-tidy -p build --quiet --warnings-as-errors='*' --extra-arg=-Wno-error >"$log" 2>&1; then
    grep -vE '^[0-9]+ (warning|error)s? (generated|treated as errors)|^Error while processing' "$log" >&2 || true
    echo "check-style: clang-tidy found the problems above" >&2
    status=1
  fi
  rm -f "$log"
}

case "$mode" in
  all) check_format; check_tidy ;;
  format) check_format ;;
  tidy) check_tidy ;;
  *) echo "usage: scripts/check-style.sh [format|tidy]" >&2; exit 2 ;;
esac
exit "$status"
