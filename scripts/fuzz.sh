#!/bin/sh
# Runs each libFuzzer target for a while on a corpus seeded from assets/:
#   scripts/fuzz.sh [seconds per target, default 5] [target ...]
# The targets come from the checking build (scripts/check-build.sh; the same
# objects the tests use, so after scripts/test.sh only the small fuzz programs
# are left to link). A finding stops the script with a non-zero exit; the
# input that triggered it is in $BUILD/findings/. See docs/fuzzing.md.
set -eu
cd "$(dirname "$0")/.."
# Every target: its seeds and input size are in the case below.
ALL_TARGETS="LevelScript Table Template SaveReader ReplayFile SettingsFile"
SECONDS_EACH="${1:-5}"
[ $# -gt 0 ] && shift
TARGETS="${*:-$ALL_TARGETS}"
. ./scripts/check-build.sh
set --
for t in $TARGETS; do set -- "$@" "fuzz_$t"; done
check_build "$@"

seed() {  # seed TARGET FILES...: copy seed files into the target's corpus
  dir="$BUILD/corpus/$1"; shift
  mkdir -p "$dir"
  for f in "$@"; do cp "$f" "$dir/seed-$(echo "$f" | tr '/' '_')"; done
}
mkdir -p "$BUILD/findings"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
for t in $TARGETS; do
  case "$t" in
    LevelScript) seed "$t" assets/Levels/*.txt; max=4096 ;;
    Table) seed "$t" assets/Collection/*.json assets/Collection/*/*.json; max=32768 ;;
    Template) seed "$t" $(find assets/Prefabs assets/Sprites -name '*.json' | sort); max=8192 ;;
    SaveReader) seed "$t" fuzz/saves/*.json; max=4096 ;;
    ReplayFile) seed "$t" fuzz/replays/*; max=65536 ;;
    SettingsFile) seed "$t" fuzz/settings/*.txt; max=4096 ;;
    *) echo "unknown fuzz target: $t" >&2; exit 2 ;;
  esac
  echo "fuzz_$t: ${SECONDS_EACH} s"
  "$BUILD/fuzz_$t" -max_total_time="$SECONDS_EACH" -max_len="$max" -timeout=60 -rss_limit_mb=2048 \
    -artifact_prefix="$BUILD/findings/$t-" -print_final_stats=1 "$BUILD/corpus/$t" 2>"$BUILD/fuzz_$t.log" ||
    { tail -n 60 "$BUILD/fuzz_$t.log" >&2; echo "fuzz_$t found a fault; see $BUILD/findings/" >&2; exit 1; }
  grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$BUILD/fuzz_$t.log" | tail -n 2
done
