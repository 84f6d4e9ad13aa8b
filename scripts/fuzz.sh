#!/usr/bin/env bash
# A bounded fuzzing campaign over every fuzz target (or the ones named), with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer:
#
#   scripts/fuzz.sh [--runs N] [--jobs J] SECONDS [TARGET...]
#
# Builds the `fuzz` preset (clang-14, into build-fuzz/), then runs each target
# for SECONDS (or until N executions, whichever comes first), J targets at a
# time, starting from a copy of its seed corpus in fuzz/corpus/. Prints one
# table row per target: executions, executions per second, coverage (edges),
# crashes. Whatever crashed is kept under build-fuzz/campaign/<target>/ with
# the fuzzer's log; the exit code is 1 when anything crashed, leaked or hung.
set -euo pipefail

usage() {
    echo "usage: scripts/fuzz.sh [--runs N] [--jobs J] SECONDS [TARGET...]" >&2
    exit 2
}

runs=0
jobs=1
while [[ $# -gt 0 ]]; do
    case "$1" in
        --runs) [[ $# -ge 2 && "$2" =~ ^[0-9]+$ ]] || usage; runs=$2; shift 2 ;;
        --jobs) [[ $# -ge 2 && "$2" =~ ^[1-9][0-9]*$ ]] || usage; jobs=$2; shift 2 ;;
        -h|--help) usage ;;
        *) break ;;
    esac
done
[[ $# -ge 1 && "$1" =~ ^[1-9][0-9]*$ ]] || usage
seconds=$1
shift

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${ZINTREL_BUILD_JOBS:-6}" >/dev/null

if [[ $# -gt 0 ]]; then
    targets=("$@")
else
    targets=()
    for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
for t in "${targets[@]}"; do
    [[ -x build-fuzz/fuzz/fuzz_$t && -d fuzz/corpus/$t ]] || { echo "fuzz.sh: no fuzz target \"$t\"" >&2; exit 2; }
done

campaign=build-fuzz/campaign
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_one() {
    local t=$1 dir=$campaign/$1
    rm -rf "$dir"
    mkdir -p "$dir/corpus"
    cp fuzz/corpus/"$t"/* "$dir/corpus/"
    local limit=()
    [[ $runs -gt 0 ]] && limit=(-runs="$runs")
    # The time bound also holds with --runs; a hang counts as a crash.
    build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" "${limit[@]}" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$dir/" "$dir/corpus" >"$dir/log" 2>&1 || true
}

# Up to $jobs at a time.
pids=()
for t in "${targets[@]}"; do
    run_one "$t" &
    pids+=($!)
    if [[ ${#pids[@]} -ge $jobs ]]; then
        wait "${pids[0]}"
        pids=("${pids[@]:1}")
    fi
done
wait

failed=0
printf '| %-15s | %12s | %8s | %8s | %7s |\n' target executions "exec/s" coverage crashes
printf '|%s|%s|%s|%s|%s|\n' ----------------- -------------- ---------- ---------- ---------
for t in "${targets[@]}"; do
    dir=$campaign/$t
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log" | tail -1)
    cov=$(grep -Eo 'cov: [0-9]+' "$dir/log" | tail -1 | cut -d' ' -f2)
    crashes=$(find "$dir" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
        -o -name 'oom-*' \) | wc -l)
    # A run that ended without its statistics died some other way.
    if [[ -z "$execs" ]] || grep -q 'ERROR: \(AddressSanitizer\|LeakSanitizer\|libFuzzer\)\|runtime error:' "$dir/log"; then
        [[ $crashes -eq 0 ]] && crashes=1
    fi
    [[ $crashes -gt 0 ]] && failed=1
    printf '| %-15s | %12s | %8s | %8s | %7s |\n' "$t" "${execs:-?}" "${speed:-?}" "${cov:-?}" "$crashes"
done
if [[ $failed -ne 0 ]]; then
    echo "fuzz.sh: a target crashed, leaked or hung; see $campaign/<target>/log and its crash-* inputs" >&2
    exit 1
fi
