#!/bin/sh
# Installs what is missing, builds the game and starts it in a window.
# Extra arguments go to the game (try --help).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTANKFALL_TESTS=OFF -DTANKFALL_BENCH=OFF >/dev/null
cmake --build build --target tankfall -j "$(nproc)"
exec ./build/tankfall "$@"
