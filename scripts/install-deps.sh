#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need.
# Does nothing (and needs no network) when they are all present already.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libfontconfig-dev fonts-noto-cjk
  nlohmann-json3-dev libssl-dev libsqlite3-dev libstb-dev
  # the sound synthesiser encodes its clips as Ogg Vorbis
  libvorbis-dev
  # the string-sheet compiler breaks Japanese and Chinese lines by ICU's rules
  libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  # scripts/replay-demo.sh presses real keys in a window on the virtual display
  xdotool
  sqlite3
  # the freedesktop validators of the desktop entry and metainfo, run by the install tests
  desktop-file-utils appstream
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
