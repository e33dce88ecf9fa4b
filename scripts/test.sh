#!/bin/sh
# Installs what is missing, builds everything with the address and
# undefined-behaviour sanitizers and runs every test.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
JOBS="${JOBS:-$(nproc)}"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTANKFALL_SANITIZE=ON -DCMAKE_CXX_FLAGS="-O1" >/dev/null
cmake --build build-asan -j "$JOBS"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cd build-asan
# Window tests need a display: give them a virtual one when none is there.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s '-screen 0 720x1280x24' ctest --output-on-failure -j "$JOBS"
else
    ctest --output-on-failure -j "$JOBS"
fi
cd .. && ./scripts/web/test.sh build-asan/tankfall
