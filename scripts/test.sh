#!/usr/bin/env bash
# Installs what is missing, builds everything with ASan + UBSan and runs every test, then runs
# them again in a plain Release build.
# Windowed tests run under a private X server (xvfb-run); sound goes to SDL's dummy driver.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
# Clean trees build fastest a batch of files at a time (see cmake/Unity.cmake).
export TL_UNITY=ON
# Line tables (-g1) are all a sanitizer report needs, and they build markedly faster than full debug info.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTL_SANITIZE=ON -DTL_WERROR=ON \
  -DTL_UNITY=ON -DTL_BUILD_BENCH=OFF
cmake --build build/test -j "$jobs"
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build/test && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --timeout 300 -j "$jobs")
# Once more in Release, with the system's allocator: ASan's quarantine never hands a freed
# address straight back, so a test that compares addresses across a destroy passes under it
# and fails here. Benches are left out (they cost this script a minute on two cores).
cmake -S . -B build/release-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DTL_WERROR=ON -DTL_BUILD_TESTS=ON \
  -DTL_UNITY=ON -DTL_BUILD_BENCH=OFF
cmake --build build/release-test -j "$jobs"
(cd build/release-test && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --timeout 300 -j "$jobs")
# The browser build and its tests (installs emscripten and chromium when they are missing).
scripts/web.sh test

# The suites that start threads, once more under ThreadSanitizer, in a tree of their own
# (TSan cannot share a build with ASan). Only those suites and what they link are built.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTL_TSAN=ON -DTL_WERROR=ON \
  -DTL_UNITY=ON -DTL_BUILD_BENCH=OFF
cmake --build build/tsan -j "$jobs" --target threaded_tests
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
while read -r suite; do
  [ -n "$suite" ] || continue
  echo "ThreadSanitizer: $suite"
  (cd build/tsan && "$suite")
done < build/tsan/threaded_tests.txt
