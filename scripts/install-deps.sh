#!/usr/bin/env bash
# Installs what the game and its tests need, from the release's own packages
# (the releases README.md names under "What the build needs"). Names that differ
# between releases are picked by what the release's package lists offer.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libstb-dev nlohmann-json3-dev libgtest-dev
  libvorbis-dev libpng-dev
  xfonts-base xfonts-wqy
)
# To make data/ again (tools/*.py; oggenc and sox for tools/make_sounds.py); the
# tests check that they do (tests/data/regenerate.sh).
data_tools=(python3 vorbis-tools sox)
if [ "${TENEBRIX_WITH_DATA_TOOLS:-0}" = 1 ]; then
  packages+=("${data_tools[@]}")
fi
with_test_tools="${TENEBRIX_WITH_TEST_TOOLS:-0}"
if [ "$with_test_tools" = 1 ]; then
  packages+=(xvfb xdotool imagemagick x11-utils clang valgrind desktop-file-utils "${data_tools[@]}")
fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep "install ok installed" >/dev/null; }
offered() { apt-cache policy "$1" 2>/dev/null | grep 'Candidate: [^(]' >/dev/null; }

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
updated=0
update_lists() {
  [ "$updated" = 1 ] && return
  $sudo apt-get update -q
  updated=1
}

# The sanitizer and fuzzer runtimes of the release's default clang: their own
# package since LLVM 15 (and in Debian's LLVM 14), inside libclang-common-N-dev
# before that.
clang_runtime() {
  local v
  v="$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1)"
  [ -n "$v" ] || return 1
  for p in "libclang-rt-$v-dev" "libclang-common-$v-dev"; do
    if offered "$p"; then
      echo "$p"
      return 0
    fi
  done
  return 1
}

if [ "$with_test_tools" = 1 ]; then
  if ! runtime="$(clang_runtime)"; then
    update_lists
    runtime="$(clang_runtime)" || { echo "install-deps: this release offers no clang runtime package" >&2; exit 1; }
  fi
  packages+=("$runtime")
fi

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
update_lists
unknown=()
for p in "${missing[@]}"; do
  offered "$p" || unknown+=("$p")
done
if [ ${#unknown[@]} -gt 0 ]; then
  echo "install-deps: the package lists offer no ${unknown[*]} (on Ubuntu, enable the universe component)" >&2
  exit 1
fi
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
