#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests, and runs every test:
# once in an optimised build and once under AddressSanitizer and UBSan, where
# the soak plays its full length.
set -euo pipefail
cd "$(dirname "$0")/.."
TENEBRIX_WITH_TEST_TOOLS=1 scripts/install-deps.sh
jobs="$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTENEBRIX_SANITIZE=ON -DTENEBRIX_SOAK_STEPS=200000 >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

if [ -x tests/fuzz/run.sh ]; then tests/fuzz/run.sh; fi
