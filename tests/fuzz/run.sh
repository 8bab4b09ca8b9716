#!/usr/bin/env bash
# Builds the fuzzers with clang's libFuzzer and runs each for a bounded time:
# the key file's parser, the sound and image decoders, and the room loader.
# Without clang it is skipped, except in CI, where a missing fuzzer is a failure.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${TENEBRIX_FUZZ_SECONDS:-30}"   # each
out=build-fuzz
mkdir -p "$out"
# clang++ and its libFuzzer runtime (libclang-rt-14-dev) must both be there.
probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }'
if ! command -v clang++ >/dev/null ||
   ! echo "$probe" | clang++ -x c++ -fsanitize=fuzzer - -o "$out/probe" 2>/dev/null; then
  if [ "${CI:-}" = true ]; then echo "fuzz: clang++ with libFuzzer not found" >&2; exit 1; fi
  echo "fuzz: clang++ with libFuzzer not found, skipping the fuzzers"
  exit 0
fi
build() {  # name, sources and libraries...
  local name="$1"
  shift
  clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Isrc "$@" -o "$out/${name}_fuzz"
}
p=src/platform
# shellcheck disable=SC2046
build ini tests/fuzz/ini_fuzz.cpp $p/ini.cpp $p/output_file.cpp $(pkg-config --cflags --libs sdl2)
# shellcheck disable=SC2046
build sound tests/fuzz/sound_fuzz.cpp $p/sound_decode.cpp $(pkg-config --cflags --libs vorbisfile)
# shellcheck disable=SC2046
build image tests/fuzz/image_fuzz.cpp $p/image_decode.cpp $(pkg-config --cflags --libs libpng)
# shellcheck disable=SC2046
build room tests/fuzz/room_fuzz.cpp $p/assets_load.cpp $p/sound_decode.cpp $p/image_decode.cpp \
  $(pkg-config --cflags --libs vorbisfile libpng)

# New inputs go to the build folder's corpora; the seeds in the tree (the
# broken files found in the field among them) stay as they are.
run() {  # name, extra libFuzzer options...
  local name="$1"
  shift
  mkdir -p "$out/corpus/$name"
  echo "fuzz: $name for ${seconds}s"
  if ! "$out/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "$@" \
      -artifact_prefix="$out/${name}-" -print_final_stats=1 "$out/corpus/$name" "tests/fuzz/corpus/$name" \
      >"$out/${name}_fuzz.log" 2>&1; then
    tail -n 60 "$out/${name}_fuzz.log" >&2
    echo "fuzz: the $name fuzzer failed; the input is in $out/ (${name}-crash-*, -timeout-*, -oom-*)" >&2
    exit 1
  fi
  grep -E '^Done [0-9]+ runs' "$out/${name}_fuzz.log" || true
}
run ini
run sound -max_len=65536
run image -max_len=65536
# The deepest seed is long; a part of it nests deep enough.
run room -max_len=65536
