#!/usr/bin/env bash
# The step benchmark: times one step of the busiest room, with and without
# drawing, counts its instructions under callgrind, and prints a small table.
#   bench/run.sh [BUILD_DIR]        (default build-test, made if missing)
# Environment: BENCH_STEPS (timed steps per mode, 6000), CALLGRIND_STEPS (300),
# BENCH_PLAYERS (2), BENCH_ROOM (skip the search for the busiest room),
# BENCH_CROWDS (walker counts of the sandbox crowd runs, 10,100,1000; empty: none).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-test}"
steps="${BENCH_STEPS:-6000}"
cg_steps="${CALLGRIND_STEPS:-300}"
players="${BENCH_PLAYERS:-2}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target tenebrix-bench >/dev/null
bench="$build/tenebrix-bench"

room_args=()
[ -n "${BENCH_ROOM:-}" ] && room_args=(--room "$BENCH_ROOM")
out="$("$bench" "${room_args[@]}" --players "$players" --steps "$steps")"
echo "$out" | grep -v '^result '
result="$(echo "$out" | grep '^result ')"
field() { echo "$result" | tr ' ' '\n' | sed -n "s/^$1=//p"; }
room="$(field room)"

ir_draw="-" ir_logic="-"
if command -v valgrind >/dev/null; then
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
  # Each measured run ends in a dump named after its mode; the count is its summary.
  valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.out" \
    "$bench" --room "$room" --players "$players" --steps "$cg_steps" --warmup 300 >/dev/null 2>"$tmp/log"
  for f in "$tmp"/cg.out.*; do
    total="$(sed -n 's/^summary: //p' "$f")"
    per_step=$((total / cg_steps))
    if grep -q 'measured steps: drawing' "$f"; then ir_draw="$per_step"; fi
    if grep -q 'measured steps: logic' "$f"; then ir_logic="$per_step"; fi
  done
else
  echo "(valgrind is missing: no instruction counts)"
fi

hwm="$(field hwm_kib)"
draw_sps="$(field draw_sps)"
logic_sps="$(field logic_sps)"
echo
printf '%-22s %14s %14s %16s\n' "$room, $players players" "steps/s" "x real time" "instructions/step"
printf '%-22s %14s %14s %16s\n' "logic and drawing" "$draw_sps" "$(awk "BEGIN{printf \"%.1f\", $draw_sps/60}")" "$ir_draw"
printf '%-22s %14s %14s %16s\n' "logic only" "$logic_sps" "$(awk "BEGIN{printf \"%.1f\", $logic_sps/60}")" "$ir_logic"
printf '%-22s %14s\n' "peak resident memory" "$(awk "BEGIN{printf \"%.1f MiB\", $hwm/1024}")"
awk -v d="$draw_sps" -v l="$logic_sps" 'BEGIN {
  printf "targets: drawing >= 50 x real time: %s; logic >= 1000 x real time: %s\n",
         (d / 60 >= 50 ? "met" : "MISSED"), (l / 60 >= 1000 ? "met" : "MISSED") }'

# Cost as the room fills: the step's cost per instance must stay flat as walkers are added.
crowds="${BENCH_CROWDS-10,100,1000}"
if [ -n "$crowds" ]; then
  crowd_out="$("$bench" --players "$players" --crowds "$crowds")"
  echo
  echo "$crowd_out" | grep -v '^crowd '
  echo "$crowd_out" | sed -n 's/^crowd //p' | tr ' ' '\n' | awk -F= '
    NR == 1 { first = $2; few = $1 } { last = $2; many = $1 }
    END { if (NR > 1) printf "target: %s walkers within twice the cost per instance-step of %s: %s (%.2f x)\n",
                             many, few, (last <= 2 * first ? "met" : "MISSED"), last / first }'
fi
