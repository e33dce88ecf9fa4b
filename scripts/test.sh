#!/bin/sh
# Installs what is missing, builds everything once (clang, address and
# undefined-behaviour sanitizers, fuzz targets included; see
# scripts/check-build.sh) and runs every test. JOBS=N limits parallel compiles.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
. ./scripts/check-build.sh
check_build
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Window tests need a display: give them a virtual one when none is there.
(
  cd "$BUILD"
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
      xvfb-run -a -s '-screen 0 720x1280x24' ctest --output-on-failure -j "$JOBS"
  else
      ctest --output-on-failure -j "$JOBS"
  fi
)
./scripts/web/test.sh "$BUILD/tankfall"
