#!/usr/bin/env bash
# Installs what is missing, builds the game and its replay driver and starts
# the game; the arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTENEBRIX_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target tenebrix tenebrix-replay
exec build/tenebrix "$@"
