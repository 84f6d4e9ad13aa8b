#!/usr/bin/env bash
# Builds the game of an earlier revision, whose headless bot round is the
# reference of the "headless bot round" row of scripts/bench-table.sh:
#
#   scripts/bench-baseline.sh REV [DIR]      (DIR default: build-baseline)
#   BASELINE_BUILD=build-baseline/build scripts/bench-table.sh
#
# The revision is checked out into DIR/src (a detached worktree) and built
# with the default preset's settings; run again, it only rebuilds.
set -euo pipefail
rev=${1:?usage: bench-baseline.sh REV [DIR]}
dir=$(realpath -m "${2:-build-baseline}")
root=$(git rev-parse --show-toplevel)
if [[ ! -d $dir/src ]]; then
  git -C "$root" worktree add --detach "$dir/src" "$rev"
else
  git -C "$dir/src" checkout --detach "$rev"
fi
cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$dir/build" --target zintrel
echo "BASELINE_BUILD=$dir/build"
