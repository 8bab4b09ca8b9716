#!/usr/bin/env bash
# tools/ makes data/ again, byte for byte: runs the sprite, room, sound and icon tools
# into a temporary folder and compares every file with the committed one, both
# ways, so an edited tool or a hand-edited file cannot pass unnoticed.
# objects.json and data/README.md are written by hand and not checked here.
#   tests/data/regenerate.sh
# Exits 77 (skipped) when python3, oggenc or sox is missing, unless CI=true.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

. "$root/tests/support/require_tools.sh"
require_tools "data check" "Debian python3, vorbis-tools, sox" python3 oggenc sox

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# The rooms read the committed sprites and objects; the sprites are checked beside them.
python3 "$root/tools/make_sprites.py" --out "$out/sprites" >/dev/null
python3 "$root/tools/make_rooms.py" --out "$out/rooms" >/dev/null
python3 "$root/tools/make_sounds.py" --out "$out/sounds" >/dev/null
python3 "$root/tools/make_icons.py" --out "$out/icons" >/dev/null

failed=0
for dir in sprites rooms sounds icons; do
  if ! diff -rq "$root/data/$dir" "$out/$dir"; then
    echo "FAILED: data/$dir is not what tools/ makes; run the tool and commit what it writes" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "data/sprites, data/rooms, data/sounds and data/icons are what tools/ makes"
exit "$failed"
