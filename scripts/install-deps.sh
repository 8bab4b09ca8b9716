#!/usr/bin/env bash
# Installs what the game and its tests need, from Debian's packages only.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libstb-dev nlohmann-json3-dev libgtest-dev
  libvorbis-dev libpng-dev
  xfonts-base xfonts-wqy
)
# Only to make data/sounds again (tools/make_sounds.py).
if [ "${TENEBRIX_WITH_DATA_TOOLS:-0}" = 1 ]; then
  packages+=(python3 vorbis-tools sox)
fi
if [ "${TENEBRIX_WITH_TEST_TOOLS:-0}" = 1 ]; then
  packages+=(xvfb xdotool imagemagick clang libclang-rt-14-dev valgrind)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
