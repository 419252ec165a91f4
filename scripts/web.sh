#!/usr/bin/env bash
# The browser build. Installs what is missing (Debian's emscripten and friends), builds the
# page into build/web/, and then, by the first argument:
#   scripts/web.sh            build only
#   scripts/web.sh serve [PORT]  serve build/web/ on http://127.0.0.1:PORT/ (default 8080)
#   scripts/web.sh test       run the browser build's tests (node, headless chromium)
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-build}"

PACKAGES=(cmake ninja-build emscripten nodejs npm fonttools python3-fonttools python3-brotli libfast-float-dev libstb-dev nlohmann-json3-dev
          g++ libicu-dev  # the string-sheet compiler runs on this machine, with ICU
          pkg-config libvorbis-dev  # so does the sound synthesiser, which encodes Ogg Vorbis
          fonts-noto-cjk)
if [ "$mode" = test ]; then PACKAGES+=(chromium); fi
missing=()
for p in "${PACKAGES[@]}"; do
  # Any installed package that provides the command counts (node and npm may come from elsewhere).
  case "$p" in
    nodejs) command -v node >/dev/null && continue ;;
    npm) command -v npm >/dev/null && continue ;;
  esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Debian's emscripten finds its own JavaScript tools among the system's node modules.
export NODE_PATH=/usr/share/nodejs
# The page's JavaScript libraries, exactly as web/package-lock.json pins and hashes them.
mkdir -p build/web/npm
cp web/package.json web/package-lock.json build/web/npm/
if ! cmp -s web/package-lock.json build/web/npm/.installed-lock 2>/dev/null; then
  (cd build/web/npm && npm ci --no-audit --no-fund --ignore-scripts)
  cp web/package-lock.json build/web/npm/.installed-lock
fi

# The tests compare with the desktop build: the test build's when there is one.
extra=()
if [ "$mode" = test ]; then
  desktop=build/test
  if [ ! -x "$desktop/src/turbolanes" ]; then
    desktop=build/release
    cmake -S . -B "$desktop" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTL_BUILD_TESTS=OFF -DTL_BUILD_BENCH=OFF >/dev/null
    cmake --build "$desktop" --target turbolanes tl_savetool tl_hashdiff
  fi
  extra+=(-DTL_DESKTOP_GAME="$PWD/$desktop/src/turbolanes" -DTL_DESKTOP_SAVETOOL="$PWD/$desktop/tools/savetool/tl_savetool")
fi
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DTL_WERROR=ON -DTL_UNITY="${TL_UNITY:-OFF}" "${extra[@]}" >/dev/null
cmake --build build/web -j "$(nproc)"

case "$mode" in
  build) ;;
  serve)
    port="${2:-8080}"
    exec python3 build/web/serve.py build/web "$port" ;;
  test)
    cd build/web
    ctest --output-on-failure --timeout 300 -j 2 ;;
  *)
    echo "usage: scripts/web.sh [build | serve [PORT] | test]" >&2
    exit 2 ;;
esac
