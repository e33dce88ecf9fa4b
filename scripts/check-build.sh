# Sourced by scripts/test.sh and scripts/fuzz.sh: the one checking build, clang
# with the address and undefined-behaviour sanitizers and the fuzzer's coverage
# hooks, so the tests and the fuzz targets share every object.
#   check_build [target ...]   configure $BUILD and build the targets (default: all)
# JOBS limits parallel compiles (default: the number of cores; each compile
# takes up to about 600 MB). Debug information is line tables only: enough
# for the sanitizers' and gdb's stack traces, a fifth cheaper to compile than
# full information and a third the size to link.
JOBS="${JOBS:-$(nproc)}"
BUILD="${CHECK_BUILD:-build-check}"
check_build() {
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="-O1" \
    -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only" \
    -DTANKFALL_FUZZ=ON -DTANKFALL_WERROR=ON -DTANKFALL_UNITY=ON >/dev/null
  if [ $# -gt 0 ]; then
    set -- --target "$@"
  fi
  cmake --build "$BUILD" -j "$JOBS" "$@"
}
