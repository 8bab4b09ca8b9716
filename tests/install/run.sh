#!/usr/bin/env bash
# The install as a distribution stages it: `cmake --install` into a scratch
# DESTDIR under /usr, every file where it belongs, the desktop entry valid,
# the installed game starting on its installed data, and the replay driver,
# run from another folder, playing the installed data as it plays the build's.
#   tests/install/run.sh CMAKE BUILD_DIR TENEBRIX_REPLAY
# Exits 77 (skipped) when desktop-file-validate is missing, unless CI=true.
set -euo pipefail
cmake="$1"
build="$(realpath "$2")"
replay="$(realpath "$3")"

fail() { echo "FAILED: $*" >&2; exit 1; }
if ! command -v desktop-file-validate >/dev/null; then
  msg="install test needs desktop-file-validate (Debian desktop-file-utils: TENEBRIX_WITH_TEST_TOOLS=1 scripts/install-deps.sh)"
  if [ "${CI:-}" = true ]; then fail "$msg"; fi
  echo "skipped: $msg"
  exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
stage="$work/stage"
DESTDIR="$stage" "$cmake" --install "$build" --prefix /usr >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
usr="$stage/usr"

# --- Where everything lies --------------------------------------------------
for f in bin/tenebrix share/applications/tenebrix.desktop share/man/man6/tenebrix.6 \
         share/tenebrix/objects.json share/tenebrix/sprites/sprites.json share/tenebrix/sounds/sounds.json \
         share/tenebrix/rooms/rooms.json share/tenebrix/dat1 share/tenebrix/dat2 share/tenebrix/dat2.copyright \
         share/tenebrix/icons/64x64.png; do
  [ -f "$usr/$f" ] || fail "/usr/$f is not installed"
done
[ -x "$usr/bin/tenebrix" ] || fail "/usr/bin/tenebrix is not executable"
for size in 16 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/tenebrix.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon in the hicolor theme"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w $h" = "$size $size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done
# Only the game: the programs for tests and benchmarks stay in the build.
extra="$(cd "$usr/bin" && ls | grep -vx tenebrix || true)"
[ -z "$extra" ] || fail "installed besides the game: $extra"
[ ! -e "$usr/share/tenebrix/README.md" ] || fail "the data's README is installed"

desktop-file-validate "$usr/share/applications/tenebrix.desktop" || fail "desktop-file-validate"
grep -qx "Exec=tenebrix" "$usr/share/applications/tenebrix.desktop" || fail "the desktop entry does not start tenebrix"
grep -qx "Icon=tenebrix" "$usr/share/applications/tenebrix.desktop" || fail "the desktop entry does not show the icon"
version="$("$replay" --version)"
version="${version#tenebrix-replay }"
grep -q "Tenebrix $version" "$usr/share/man/man6/tenebrix.6" || fail "the manual page does not give version $version"

# --- The installed game -----------------------------------------------------
out="$("$usr/bin/tenebrix" --version)" || fail "tenebrix --version exited $?"
[ "$out" = "tenebrix $version" ] || fail "tenebrix --version printed '$out', not 'tenebrix $version'"
# It finds its data and fonts at ../share/tenebrix and plays until SIGTERM ends it.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data-home"
status=0
(cd "$work" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  timeout --preserve-status -s TERM 3 "$usr/bin/tenebrix") >"$work/game.log" 2>&1 || status=$?
[ "$status" = 0 ] || { cat "$work/game.log" >&2; fail "the installed game exited $status"; }

# --- The replay driver on the installed data, from another folder ------------
mkdir "$work/elsewhere"
steps=300
args=(--steps "$steps" --room r_stage0a --players 2 --seed 3 --config-dir "$work/config")
(cd "$work/elsewhere" && "$replay" "${args[@]}" --data-dir "$usr/share/tenebrix" --dump installed.jsonl) \
  || fail "the replay driver on the installed data"
lines="$(wc -l <"$work/elsewhere/installed.jsonl")"
[ "$lines" = "$steps" ] || fail "the replay dumped $lines steps of $steps"
grep -q '"name":"r_stage0a"' "$work/elsewhere/installed.jsonl" || fail "the replay did not play r_stage0a"
"$replay" "${args[@]}" --data-dir "$build/data" --dump "$work/build.jsonl"
cmp -s "$work/elsewhere/installed.jsonl" "$work/build.jsonl" || fail "the installed data plays otherwise than the build's"
echo "install test: passed ($usr)"
