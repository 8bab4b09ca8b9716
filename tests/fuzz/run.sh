#!/usr/bin/env bash
# Builds the INI fuzzer with clang's libFuzzer and runs it for a bounded time.
# Without clang it is skipped, except in CI, where a missing fuzzer is a failure.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${TENEBRIX_FUZZ_SECONDS:-60}"
out=build-fuzz
mkdir -p "$out/corpus"
# clang++ and its libFuzzer runtime (libclang-rt-14-dev) must both be there.
probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
if ! command -v clang++ >/dev/null ||
   ! echo "$probe" | clang++ -x c++ -fsanitize=fuzzer - -o "$out/probe" 2>/dev/null; then
  if [ "${CI:-}" = true ]; then echo "fuzz: clang++ with libFuzzer not found" >&2; exit 1; fi
  echo "fuzz: clang++ with libFuzzer not found, skipping the INI fuzzer"
  exit 0
fi
# shellcheck disable=SC2046
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc tests/fuzz/ini_fuzz.cpp src/platform/ini.cpp \
  $(pkg-config --cflags --libs sdl2) -o "$out/ini_fuzz"
# New inputs go to the build folder's corpus; the seeds in the tree stay as they are.
echo "fuzz: INI parser for ${seconds}s"
if ! "$out/ini_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/" -print_final_stats=1 "$out/corpus" tests/fuzz/corpus/ini \
    >"$out/ini_fuzz.log" 2>&1; then
  tail -n 60 "$out/ini_fuzz.log" >&2
  echo "fuzz: the INI fuzzer failed; the input is in $out/ (crash-*, timeout-*, oom-*)" >&2
  exit 1
fi
grep -E '^Done [0-9]+ runs' "$out/ini_fuzz.log" || true
