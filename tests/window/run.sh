#!/usr/bin/env bash
# The game in a real window. Under Xvfb it starts the built game from its own
# folder as a player would, waits for the logo and the title, starts a game
# with the keyboard when the title takes keys, and checks that the window is
# 1200 x 720 and shows what the headless frames of the same moments show.
#   tests/window/run.sh TENEBRIX TENEBRIX_REPLAY
# Screenshots and the game's output are kept in ./window-test/. Exits 77
# (skipped) when Xvfb or its tools are missing, unless CI=true.
set -euo pipefail
game="$(realpath "$1")"
replay="$(realpath "$2")"
out="$PWD/window-test"
rm -rf "$out"
mkdir -p "$out"

. "$(dirname "$0")/../support/require_tools.sh"
require_tools "window test" "Debian xvfb, xdotool, imagemagick, x11-utils" Xvfb xdotool import compare identify convert xprop xwininfo

fail() { echo "FAILED: $*" >&2; exit 1; }
note() { echo "window test: $*"; }

work="$(mktemp -d)"
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own; Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$out/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start (see $out/xvfb.log)"
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# The key file goes to a scratch per-user folder, never the real one.
export XDG_DATA_HOME="$work/data-home"

# --- Headless frames of the same moments ---------------------------------
# The logo stands still from step 20 to 190; the title's prompt blinks every
# 20 steps; the menu shows 40 steps after the prompt is confirmed; the stage
# card has grown to its full size 50 steps after it starts.
cat >"$work/keys.txt" <<'EOF'
# Start on the prompt, then Start on the menu's first row: one player.
250 ENTER down
252 ENTER up
320 ENTER down
322 ENTER up
EOF
SDL_VIDEODRIVER=dummy "$replay" --steps 520 --config-dir "$work/replay-cfg" --input "$work/keys.txt" \
  --dump "$work/dump.jsonl" --at 400,500 \
  --frame 100="$out/ref-logo.png" --frame 240="$out/ref-title-a.png" --frame 260="$out/ref-title-b.png" \
  --frame 300="$out/ref-menu.png" --frame 500="$out/ref-card.png" >/dev/null || fail "tenebrix-replay could not make the reference frames"
takes_keys=0
tail -n1 "$work/dump.jsonl" | grep -q '"room":{"name":"r_cutscene"' && takes_keys=1

# Pixels that differ by more than a tenth of the scale between two pictures.
# A picture of another size counts as wholly different.
differing() {
  { compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true; } |
    awk 'NR == 1 { print ($1 ~ /^[0-9.e+]+$/) ? int($1) : 999999999 }'
}
# The moments compared hold still, so a match is all but exact; the few pixels
# allowed are for a screenshot taken while the window is being drawn.
tolerance=500

shot() { import -window "$wid" "$1" 2>/dev/null; }
# Takes screenshots until one matches one of the reference frames; the match is kept as $1.
wait_for() {
  local name="$1" timeout="$2"; shift 2
  local end=$((SECONDS + timeout)) best=""
  while [ $SECONDS -lt $end ]; do
    if shot "$work/shot.png"; then
      local least="" match=""
      for ref in "$@"; do
        local d
        d="$(differing "$work/shot.png" "$ref")"
        if [ -z "$least" ] || [ "$d" -lt "$least" ]; then least="$d" match="$ref"; fi
      done
      if [ -z "$best" ] || [ "$least" -lt "$best" ]; then best="$least"; fi
      if [ "$least" -le "$tolerance" ]; then
        cp "$work/shot.png" "$out/$name.png"
        note "$name: matches $(basename "$match") ($least pixels differ)"
        return 0
      fi
    fi
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for the $name (see $out/game.log)"
    sleep 0.1
  done
  cp "$work/shot.png" "$out/$name-last.png" 2>/dev/null || true
  fail "no screenshot matched the $name within ${timeout}s (closest: ${best:-none} pixels differ; last one in $out)"
}

press() {
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
}

# --- The game, started from its own folder -------------------------------
# In a sanitizer build the display's system libraries (D-Bus, the GL driver)
# keep memory to the end; leaks are the headless tests' and the soak's to find.
(cd "$(dirname "$game")" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  exec "./$(basename "$game")") >"$out/game.log" 2>&1 &
game_pid=$!
wid="$(timeout 20 xdotool search --sync --onlyvisible --name '^Tenebrix$' | head -n1)" ||
  fail "no window named Tenebrix appeared (see $out/game.log)"
eval "$(xdotool getwindowgeometry --shell "$wid")"
note "window $wid, ${WIDTH}x${HEIGHT}"
[ "$WIDTH" = 1200 ] && [ "$HEIGHT" = 720 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 1200x720"

# The window's icon is the data's 64x64 icon, pixel for pixel: _NET_WM_ICON holds
# its width, its height and then each pixel as one ARGB number.
icon="$(dirname "$game")/data/icons/64x64.png"
xprop -id "$wid" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//; s/, */\n/g' >"$work/icon-window.txt"
{ echo 64; echo 64
  convert "$icon" -depth 8 txt:- | sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\4 \1 \2 \3/p' |
    awk '{ printf "%.0f\n", (($1 * 256 + $2) * 256 + $3) * 256 + $4 }'; } >"$work/icon-data.txt"
cmp -s "$work/icon-window.txt" "$work/icon-data.txt" || fail "the window's icon is not $icon"
note "the window shows the game's icon"

wait_for logo 15 "$out/ref-logo.png"
size="$(identify -format '%wx%h' "$out/logo.png")"
[ "$size" = 1200x720 ] || fail "the screenshot is $size, not 1200x720"
wait_for title 15 "$out/ref-title-a.png" "$out/ref-title-b.png"

if [ $takes_keys = 1 ]; then
  # Keys go to the window under the pointer, as there is no window manager.
  xdotool mousemove --window "$wid" 600 360
  xdotool windowfocus "$wid" 2>/dev/null || true
  press Return
  wait_for menu 15 "$out/ref-menu.png"
  press Return
  wait_for stage-card 15 "$out/ref-card.png"
else
  note "the title takes no keys yet (headless, Start leads nowhere): stopping at the title"
fi

hwm="$(sed -n 's/^VmHWM:[[:space:]]*//p' "/proc/$game_pid/status")"
note "peak resident memory of the game in play: $hwm"

# Closing the window ends the game cleanly.
kill -TERM "$game_pid"
status=0
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then fail "the game did not end on a close request"; fi
wait "$game_pid" || status=$?
game_pid=""
[ $status = 0 ] || fail "the game ended with status $status on a close request (see $out/game.log)"

# A start-up fault on a desktop: the line on standard error and a message box,
# which SIGTERM ends as promptly as it ends the game.
(cd "$(dirname "$game")" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  exec "./$(basename "$game")" --data-dir "$work/no-data") >"$out/fault.log" 2>&1 &
game_pid=$!
# SDL names the box in UTF-8 only, which xdotool does not read.
box=0
for _ in $(seq 200); do
  xwininfo -root -tree | grep -q '"Tenebrix"' && { box=1; break; }
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
[ $box = 1 ] || fail "no message box appeared for a start-up fault (see $out/fault.log)"
grep -q "^tenebrix: no game data found; looked in $work/no-data (--data-dir);" "$out/fault.log" ||
  fail "the start-up fault is not on standard error (see $out/fault.log)"
kill -TERM "$game_pid"
for _ in $(seq 20); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then fail "the message box outlived SIGTERM by 2 s"; fi
game_pid=""
note "passed"
