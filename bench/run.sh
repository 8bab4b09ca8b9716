#!/usr/bin/env bash
# The step benchmark: times one step of the busiest room, with and without
# drawing, counts its instructions under callgrind, measures the peak resident
# memory in play (headless, and in a window with sound) and the start-up to the
# first step, and prints a small table.
#   bench/run.sh [BUILD_DIR]        (default build-test, made if missing)
# Environment: BENCH_STEPS (timed steps per mode, 6000), CALLGRIND_STEPS (300),
# BENCH_PLAYERS (2), BENCH_ROOM (skip the search for the busiest room),
# WINDOW_STEPS (steps played in the window, 900), STARTUP_RUNS (5),
# PACED_SECONDS (seconds played at 60 steps a second in a window, 20),
# SHOWN_ROOM (the room of the windowed CPU share and the shown frame, r_stage0a).
# BENCH_CROWDS (walker counts of the sandbox crowd runs, 10,100,1000; empty: none).
# LOAD_SIZES (MiB of the hostile JSON files tenebrix-load-bench loads, 1,2,16; empty: none).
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
cmake --build "$build" -j"$(nproc)" --target tenebrix-bench tenebrix-replay tenebrix-load-bench >/dev/null
bench="$build/tenebrix-bench"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

room_args=()
[ -n "${BENCH_ROOM:-}" ] && room_args=(--room "$BENCH_ROOM")
out="$("$bench" "${room_args[@]}" --players "$players" --steps "$steps")"
echo "$out" | grep -v '^result '
result="$(echo "$out" | grep '^result ')"
field() { echo "$result" | tr ' ' '\n' | sed -n "s/^$1=//p"; }
room="$(field room)"

ir_draw="-" ir_logic="-"
if command -v valgrind >/dev/null; then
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

# Runs a command in a window: on the display there is, else on an X server of
# its own (the mixer then streams the music on SDL's audio thread, as in play).
in_window() {
  if [ -n "${DISPLAY:-}" ]; then
    env -u SDL_VIDEODRIVER "$@"
  elif command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x800x24" env SDL_VIDEODRIVER=x11 "$@"
  else
    "$@"
  fi
}
[ -n "${DISPLAY:-}" ] || command -v xvfb-run >/dev/null || echo "(no X server and no xvfb-run: the window is SDL's dummy one)"

# The same room in a window with sound.
window_out="$(in_window "$bench" --window --room "$room" --players "$players" --steps "${WINDOW_STEPS:-900}" --warmup 300 --only draw 2>/dev/null || true)"
window_hwm="$(echo "$window_out" | grep '^result ' | tr ' ' '\n' | sed -n 's/^hwm_kib=//p')"
[ -n "$window_hwm" ] || echo "(the window run failed)"

# The first stage played in its 1200 x 720 window at 60 steps a second through the
# game's own main loop: the share of a core the process uses.
shown_room="${SHOWN_ROOM:-r_stage0a}"
paced_out="$(in_window "$bench" --window --room "$shown_room" --players "$players" --warmup 60 --paced "${PACED_SECONDS:-20}" 2>/dev/null || true)"
cpu_pct="$(echo "$paced_out" | grep '^result ' | tr ' ' '\n' | sed -n 's/^cpu_pct=//p')"
paced_steps="$(echo "$paced_out" | grep '^result ' | tr ' ' '\n' | sed -n 's/^paced_steps=//p')"
paced_secs="$(echo "$paced_out" | grep '^result ' | tr ' ' '\n' | sed -n 's/^paced_seconds=//p')"
[ -n "$cpu_pct" ] || echo "(the paced window run failed)"

# A shown frame against the same frame drawn headless: the game's own thread
# only (the sound thread runs beside it in both).
ir_shown="-" ir_unshown="-"
if command -v valgrind >/dev/null; then
  shown_steps() {   # OUT_PREFIX COMMAND...: instructions per measured step of the main thread
    local prefix="$1"; shift
    "$@" valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$prefix" \
      "$bench" --room "$shown_room" --players "$players" --steps "$cg_steps" --warmup 300 --only draw "${window_flag[@]}" \
      >/dev/null 2>"$prefix.log" || return 0
    for f in "$prefix".*-01; do
      if grep -q 'measured steps: drawing' "$f"; then echo $(( $(sed -n 's/^summary: //p' "$f") / cg_steps )); fi
    done
  }
  window_flag=()
  ir_unshown="$(shown_steps "$tmp/headless" env)"
  window_flag=(--window)
  ir_shown="$(shown_steps "$tmp/shown" in_window)"
  [ -n "$ir_shown" ] || ir_shown="-"
  [ -n "$ir_unshown" ] || ir_unshown="-"
fi

# Start-up: the whole process, from its start to the end of the game's first
# step (loading the data, the start-up room), the median of a few runs.
startups=()
for _ in $(seq "${STARTUP_RUNS:-5}"); do
  t0="$(date +%s%N)"
  "$build/tenebrix-replay" --steps 1 --config-dir "$tmp/startup" >/dev/null
  startups+=("$(( ($(date +%s%N) - t0) / 1000000 ))")
done
startup_ms="$(printf '%s\n' "${startups[@]}" | sort -n | sed -n "$(( (${#startups[@]} + 1) / 2 ))p")"
draw_sps="$(field draw_sps)"
logic_sps="$(field logic_sps)"
echo
printf '%-22s %14s %14s %16s\n' "$room, $players players" "steps/s" "x real time" "instructions/step"
printf '%-22s %14s %14s %16s\n' "logic and drawing" "$draw_sps" "$(awk "BEGIN{printf \"%.1f\", $draw_sps/60}")" "$ir_draw"
printf '%-22s %14s %14s %16s\n' "logic only" "$logic_sps" "$(awk "BEGIN{printf \"%.1f\", $logic_sps/60}")" "$ir_logic"
mib() { awk -v k="$1" 'BEGIN { if (k == "") print "-"; else printf "%.1f MiB", k / 1024 }'; }
printf '%-22s %14s\n' "peak memory, headless" "$(mib "$hwm")"
printf '%-22s %14s\n' "peak memory, window" "$(mib "$window_hwm")"
printf '%-22s %14s\n' "start-up to 1st step" "$(awk "BEGIN{printf \"%.3f s\", $startup_ms/1000}")"
echo
printf '%-22s %14s %14s %16s\n' "$shown_room, $players players" "headless" "shown" "shown / headless"
printf '%-22s %14s %14s %16s\n' "instructions/step" "$ir_unshown" "$ir_shown" \
  "$(awk -v a="$ir_unshown" -v b="$ir_shown" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%.2f", b / a; else print "-" }')"
printf '%-22s %14s\n' "window, 60 steps/s" "$(awk -v c="$cpu_pct" -v n="$paced_steps" -v t="$paced_secs" 'BEGIN { if (c == "") print "-"; else printf "%.1f %% of a core (%d steps in %.1f s)", c, n, t }')"
awk -v d="$draw_sps" -v l="$logic_sps" -v h="$hwm" -v w="${window_hwm:--1}" -v s="$startup_ms" 'BEGIN {
  printf "targets: drawing >= 50 x real time: %s; logic >= 1000 x real time: %s\n",
         (d / 60 >= 50 ? "met" : "MISSED"), (l / 60 >= 1000 ? "met" : "MISSED")
  printf "         memory < 100 MiB headless: %s; < 150 MiB in a window: %s; start-up < 0.3 s: %s\n",
         (h / 1024 < 100 ? "met" : "MISSED"), (w < 0 ? "not measured" : w / 1024 < 150 ? "met" : "MISSED"),
         (s / 1000 < 0.3 ? "met" : "MISSED") }'
awk -v c="${cpu_pct:--1}" -v a="$ir_unshown" -v b="$ir_shown" 'BEGIN {
  printf "         window at 60 steps/s < 5 %% of a core: %s; shown frame < 1.5 x headless: %s\n",
         (c < 0 ? "not measured" : c < 5 ? "met" : "MISSED"),
         (a + 0 > 0 && b + 0 > 0 ? (b / a < 1.5 ? "met" : "MISSED") : "not measured") }'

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

# Loading: any data file within the size limit loads or is refused within about a second.
load_sizes="${LOAD_SIZES-1,2,16}"
if [ -n "$load_sizes" ]; then
  echo
  load_out="$("$build/tenebrix-load-bench" --sizes "$load_sizes" --limit-seconds 10)"
  echo "$load_out"
  echo "$load_out" | awk 'NR > 1 { for (i = 1; i <= NF; ++i) if ($i == "MiB" && $(i + 1) ~ /^[0-9.]+$/) { s = $(i + 1); break }
                                 if (s > worst) worst = s }
    END { printf "target: every file loaded or refused within 1 s: %s (slowest %.3f s)\n", (worst < 1 ? "met" : "MISSED"), worst }'
fi
