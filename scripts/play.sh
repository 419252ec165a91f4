#!/usr/bin/env bash
# Installs what is missing, builds the game (optimised) and starts it in a window.
# Extra arguments go to the game, e.g. scripts/play.sh --lang ja
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTL_BUILD_TESTS=OFF -DTL_BUILD_BENCH=OFF
cmake --build build/release --target turbolanes
exec build/release/src/turbolanes "$@"
