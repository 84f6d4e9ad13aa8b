#!/usr/bin/env bash
# The efficiency table: each figure of the game beside a reference measured
# in the same run, as min / median / max over several runs, with the ratio
# (the median of each run's figure over its reference, measured one after
# the other) and the goal.
#
#   scripts/bench-table.sh [BUILD_DIR]        (default: build)
#
# Environment:
#   RUNS=5            runs per figure
#   MEASURE_S=5       seconds of CPU measuring per desktop run (after 2 s warm-up)
#   LP_NUM_THREADS=4  llvmpipe's threads (its speed depends on them)
#   DESKTOP=0         leaves out the desktop programs (window, start, memory)
#   PIN_CPU=N         the core the benchmarks run on (default: the last one)
#   BASELINE_BUILD=   a build of an earlier revision whose zintrel plays the
#                     reference bot round (the same script and seed: the same
#                     work; built by scripts/bench-baseline.sh); without it
#                     that row is skipped
#
# Every desktop program gets an X server of its own (Xvfb, no window
# manager): its window is the only one, so it has the focus and the game does
# not pause. Needs Xvfb; the first presented frame is found by preloading
# bench/desktop's present probe, the same way in the game and the reference.
set -euo pipefail

BUILD=$(cd "${1:-build}" && pwd)
RUNS=${RUNS:-5}
MEASURE_S=${MEASURE_S:-5}
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}
export SDL_AUDIODRIVER=dummy
GAME=$BUILD/zintrel
PROBE=$BUILD/bench/desktop/libpresent_probe.so
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

for f in "$GAME" "$PROBE" "$BUILD/bench/desktop/bare_start" "$BUILD/bench/desktop/clear_present_loop"; do
  [[ -e $f ]] || { echo "bench-table: $f is missing (build the default preset first)" >&2; exit 1; }
done
command -v Xvfb > /dev/null || { echo "bench-table: needs Xvfb" >&2; exit 1; }

# Runs "$@" with DISPLAY on a fresh Xvfb; the X server is gone afterwards.
with_x() {
  local fifo=$TMP/displayfd
  rm -f "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$fifo" 2> /dev/null &
  local xpid=$! display=""
  for _ in $(seq 100); do display=$(cat "$fifo" 2> /dev/null || true); [[ -n $display ]] && break; sleep 0.05; done
  [[ -n $display ]] || { kill "$xpid"; echo "bench-table: Xvfb did not start" >&2; exit 1; }
  local rc=0
  DISPLAY=:$display "$@" || rc=$?
  kill "$xpid" 2> /dev/null || true
  wait "$xpid" 2> /dev/null || true
  return $rc
}

# Nanoseconds the process has run on a CPU, all its threads (schedstat: the
# tick counts of /proc/PID/stat are 10 ms coarse, as much as an idle screen
# uses in seconds).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2> /dev/null | awk '{s += $1} END{printf "%.0f\n", s}'; }

# CPU share (% of one core) of a program over MEASURE_S seconds after a
# 2 s warm-up; the program is then ended with SIGTERM.
cpu_share() {
  "$@" > /dev/null 2>&1 &
  local pid=$!
  sleep 2
  local a t0 b t1
  a=$(cpu_ns $pid); t0=$(date +%s.%N)
  sleep "$MEASURE_S"
  b=$(cpu_ns $pid); t1=$(date +%s.%N)
  kill -TERM $pid; wait $pid 2> /dev/null || true
  awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" 'BEGIN{printf "%.3f\n", 100 * (b - a) / 1e9 / (t1 - t0)}'
}

# Milliseconds from exec to the first presented frame.
first_present() {
  local out=$TMP/present
  rm -f "$out"
  local t0
  t0=$(date +%s.%N)
  (PRESENT_PROBE_OUT=$out PRESENT_PROBE_EXIT=1 LD_PRELOAD=$PROBE "$@") > /dev/null 2>&1 || true
  [[ -s $out ]] || { echo nan; return; }
  awk -v t0="$t0" '{printf "%.1f\n", 1000 * ($1 - t0)}' "$out"
}

# Peak resident memory (MiB) of a program that ran for `secs` seconds.
peak_rss() {
  local secs=$1; shift
  "$@" > /dev/null 2>&1 &
  local pid=$!
  sleep "$secs"
  local kb
  kb=$(awk '/VmHWM/{print $2}' "/proc/$pid/status")
  kill -TERM $pid; wait $pid 2> /dev/null || true
  awk -v kb="$kb" 'BEGIN{printf "%.1f\n", kb / 1024}'
}

# Each replaces the (sub)shell it runs in, so `$!` is the program itself
# (taskset, when pinning, replaces itself with it too).
game() { exec "${pinned[@]}" "$GAME" --data-dir "$TMP/data" --resources "$BUILD/resources" "$@"; }
bare() { exec "${pinned[@]}" "$BUILD/bench/desktop/bare_start"; }
bare_sheet() { exec "${pinned[@]}" "$BUILD/bench/desktop/bare_start" --sheet; }
loop() { exec "${pinned[@]}" "$BUILD/bench/desktop/clear_present_loop"; }
loop_idle() { exec "${pinned[@]}" "$BUILD/bench/desktop/clear_present_loop" --idle; }
loop_picture() { exec "${pinned[@]}" "$BUILD/bench/desktop/clear_present_loop" --picture; }

# Google Benchmark: the median real time (ms, or the named counter) of one benchmark.
pinned=()  # a command prefix that pins a benchmark to one core (below)
gbench() {
  local bin=$1 filter=$2 field=${3:-real_time}
  "${pinned[@]}" "$bin" --benchmark_filter="^$filter\$" --benchmark_repetitions="${REPS:-$RUNS}" --benchmark_format=csv 2> /dev/null |
    awk -F, -v f="$field" 'NR==1{for(i=1;i<=NF;i++){h=$i; gsub(/"/,"",h); if(h==f) c=i}; next} $1 !~ /_(mean|median|stddev|cv)"?$/ && c {print $c}'
}

declare -A Z R
add() { Z[$1]+="$2 "; }
ref() { R[$1]+="$2 "; }

# Every benchmark runs on one core (PIN_CPU, default the last one), the game
# and its reference alike: a shared machine's speed moves by more than some
# rows' differences between one minute and the next.
PIN_CPU=${PIN_CPU:-$(($(nproc) - 1))}
command -v taskset > /dev/null && pinned=(taskset -c "$PIN_CPU")
echo "measuring: $RUNS runs, LP_NUM_THREADS=$LP_NUM_THREADS, pinned to CPU $PIN_CPU ..." >&2
mkdir -p "$TMP/data"
for run in $(seq "$( [[ ${DESKTOP:-1} == 0 ]] && echo 0 || echo "$RUNS")"); do
  echo "  run $run" >&2
  # The menu at rest presents nothing: beside a paced loop that presents nothing.
  add menu "$(with_x cpu_share game --screen main)"
  ref menu "$(with_x cpu_share loop_idle)"
  round=$(with_x cpu_share game --screen gameplay --autoplay)
  add round "$round"
  ref round "$(with_x cpu_share loop)"
  # The same figure beside SDL's GL renderer drawing one full-screen picture.
  add round_picture "$round"
  ref round_picture "$(with_x cpu_share loop_picture)"
  add start "$(with_x first_present game)"
  ref start "$(with_x first_present bare)"
  rss=$(with_x peak_rss 9 game)
  add rss "$rss"
  ref rss "$(with_x peak_rss 3 bare)"
  # The same figure beside the least a window showing the sprite sheet costs.
  add rss_sheet "$rss"
  ref rss_sheet "$(with_x peak_rss 3 bare_sheet)"
  pacing=$(with_x bash -c "'$BUILD/bench/desktop/clear_present_loop' & p=\$!; sleep $((MEASURE_S + 1)); kill -TERM \$p; wait \$p")
  add pacer_p99 "$(awk '{print $4}' <<< "$pacing")"
  add pacer_drift "$(awk '{print ($8 < 0 ? -$8 : $8)}' <<< "$pacing")"
done

echo "  loaders, node frame, bot round" >&2
# Figure and reference alternate, one repetition each, so both see the same
# machine.
one() { REPS=1 "$@"; }
LOAD=$BUILD/bench/assets/bench_loading
NODE=$BUILD/bench/node_frame_bench
# A 5-minute round of the bot, headless, as a whole process: start, round,
# exit (the seed fixes the round, so any build plays the same one).
ROUND_SCRIPT=$TMP/round.txt
echo "wait 300" > "$ROUND_SCRIPT"
BASE_GAME=${BASELINE_BUILD:+$BASELINE_BUILD/zintrel}
headless_round() {  # BINARY RESOURCES -> wall milliseconds
  # The shell's own clock: starting `date` around the round would add two
  # processes' start and exit (some 3 ms, a tenth of the round) to it.
  local t0 t1
  t0=${EPOCHREALTIME/,/.}
  "${pinned[@]}" "$1" --headless --script "$ROUND_SCRIPT" --screen gameplay --autoplay --seed 1 \
    --resources "$2" > /dev/null 2>&1
  t1=${EPOCHREALTIME/,/.}
  awk -v a="$t0" -v b="$t1" 'BEGIN{printf "%.2f\n", 1000 * (b - a)}'
}
for _ in $(seq "$RUNS"); do
  add tex_kept "$(one gbench "$LOAD" BM_TextureCacheKeepingAll)"
  ref tex_kept "$(one gbench "$LOAD" BM_StbImageKeepingAll)"
  add tex_one "$(one gbench "$LOAD" BM_TextureCacheOneAtATime)"
  ref tex_one "$(one gbench "$LOAD" BM_StbImage)"
  add sounds "$(one gbench "$LOAD" BM_SdlMixerSounds)"
  ref sounds "$(one gbench "$LOAD" BM_Mpg123Sounds)"
  add nodes "$(one gbench "$NODE" NodeTree/10000 ns_per_node | awk '{print $1 * 1e9}')"
  ref nodes "$(one gbench "$NODE" FlatLoop/10000 ns_per_node | awk '{print $1 * 1e9}')"
  bot=$(headless_round "$GAME" "$BUILD/resources")
  add bot "$bot"
  add bot_speed "$(awk -v ms="$bot" 'BEGIN{printf "%.0f\n", 300000 / ms}')"
  if [[ -n $BASE_GAME && -x $BASE_GAME ]]; then ref bot "$(headless_round "$BASE_GAME" "$BASELINE_BUILD/resources")"; fi
done

# min/median/max of a list of numbers.
stats() { tr ' ' '\n' <<< "$1" | awk 'NF' | sort -g | awk '{v[NR]=$1} END{if(!NR){print "—"; exit} m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "%.4g / %.4g / %.4g\n", v[1], m, v[NR]}'; }
median() { tr ' ' '\n' <<< "$1" | awk 'NF' | sort -g | awk '{v[NR]=$1} END{if(!NR){print ""; exit} print (NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2}'; }
# row KEY "figure" "unit" "goal text" OP LIMIT   (OP: le = ratio ≤ LIMIT, ge = ratio ≥ LIMIT,
# abs = Zintrel < LIMIT, atleast = Zintrel ≥ LIMIT)
row() {
  local key=$1 name=$2 unit=$3 goal=$4 op=$5 limit=$6
  local zm rm ratio verdict
  zm=$(median "${Z[$key]:-}"); rm=$(median "${R[$key]:-}")
  # Each run measured the figure and its reference one after the other: the
  # ratio is the median of the runs' own ratios (as ratio z/r = median/1).
  local pz pr
  read -r -a pz <<< "${Z[$key]:-}"; read -r -a pr <<< "${R[$key]:-}"
  if [[ $op != abs && $op != atleast && ${#pz[@]} -gt 0 && ${#pz[@]} -eq ${#pr[@]} ]]; then
    local ratios="" i
    # A figure that could not be measured (nan) gives no ratio.
    for i in "${!pz[@]}"; do ratios+="$(awk -v z="${pz[$i]}" -v r="${pr[$i]}" 'BEGIN{print (r > 0 && z ~ /^[0-9.eE+-]+$/) ? z / r : ""}') "; done
    zm=$(median "$ratios"); rm=1
  fi
  if [[ $op == abs || $op == atleast ]]; then
    ratio="—"
    verdict=$(awk -v z="$zm" -v l="$limit" -v op="$op" \
      'BEGIN{ok = (op == "abs") ? z < l : z >= l; print (z != "" && ok) ? "met" : "NOT met"}')
  elif [[ -z $rm || -z $zm ]]; then
    ratio="—"; verdict="not measured"
  else
    ratio=$(awk -v z="$zm" -v r="$rm" -v op="$op" 'BEGIN{printf "%.2f×", (op == "ge") ? r / z : z / r}')
    verdict=$(awk -v z="$zm" -v r="$rm" -v op="$op" -v l="$limit" \
      'BEGIN{x = (op == "ge") ? r / z : z / r; if (l == "") print "—"; else print ((op == "ge") ? x >= l : x <= l) ? "met" : "NOT met"}')
  fi
  printf '| %s | %s | %s | %s | %s: %s |\n' "$name" "$(stats "${Z[$key]:-}") $unit" \
    "$( [[ -n ${R[$key]:-} ]] && echo "$(stats "${R[$key]}") $unit" || echo "—")" "$ratio" "$goal" "$verdict"
}

echo
echo "| figure | Zintrel (min / median / max) | reference (min / median / max) | ratio | goal |"
echo "|---|---|---|---|---|"
row menu "CPU, idle main menu (reference: the same pacing, presenting nothing)" "% core" "≤ 1.5×" le 1.5
row round "CPU, a round with --autoplay (reference: clear + present loop, absolute sleeps, no spin)" "% core" "≤ 2×" le 2
row round_picture "the same CPU of a round (reference: the loop also drawing one full-screen picture with SDL's GL renderer)" "% core" "—" le ""
row start "start to first presented frame (reference: bare SDL2 program on GL)" "ms" "≤ 1.0×" le 1.0
row rss "peak RSS, desktop, through the splash to the menu (reference: bare SDL2 program)" "MiB" "≤ 1.3×" le 1.3
row rss_sheet "the same peak RSS (reference: the bare program showing one 2048² texture)" "MiB" "—" le ""
row tex_kept "118 splash images kept in the texture cache (reference: stb_image, kept)" "ms" "≤ 1.2×" le 1.2
row tex_one "118 splash images, one at a time (reference: stb_image)" "ms" "≤ 1.2×" le 1.2
row sounds "the sound files through SDL_mixer (reference: libmpg123)" "ms" "—" le ""
row bot "headless bot round, 5 min, whole process (reference: the baseline build, same round; ratio = speed-up)" "ms" "≥ 2×" ge 2
row bot_speed "the same round: times faster than real time" "×" "≥ 10,000×" atleast 10000
row nodes "node + action frame, 10k nodes (reference: flat SoA loop)" "ns/node" "≤ 3×" le 3
row pacer_p99 "pacer: p99 frame-start error" "ms" "< 0.5 ms" abs 0.5
row pacer_drift "pacer: drift over $MEASURE_S s (|last frame's error|)" "ms" "< 0.5 ms (no growth)" abs 0.5
