#!/bin/sh
# Sanitizer soak, outside the test suite: the bot plays N battles (default 30)
# over stages 1-100, boss stages included, each from its own data folder with
# one of the four tanks at a level that suits the stage, under the ASan build:
#   scripts/soak.sh [battles] [binary, default build-check/tankfall]
# SOAK_JOBS runs at once (default 3). Fails when a run prints a sanitizer
# report, crashes, logs errors or reaches the time cap; a defeat is a normal outcome.
set -eu
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--one" ]; then  # one battle: --one K (the rest comes from the environment)
  k=$2
  stage=$(( 1 + (k * 99 + (SOAK_N - 1) / 2) / (SOAK_N > 1 ? SOAK_N - 1 : 1) ))
  tank=$(( k % 4 ))
  level=$(( stage / 2 + 1 ))
  dir="$SOAK_OUT/run$k"
  mkdir -p "$dir/prefs"
  printf '{"skill":{"equipped":[{"0":1,"1":1,"2":2},{"0":5,"1":1,"2":0},{"0":3,"1":1,"2":0}],"collected":[],"lock":[]},%s' \
    "$(printf '"stage":{"0":%d,"1":%d,"2":3},"chest":{"0":-1,"1":[],"2":1},"currency":{"0":0,"1":50},' "$stage" "$stage")" \
    >"$dir/prefs/database"
  printf '"exp":{"0":%d,"1":[{"0":0,"1":1,"2":0},{"0":%d,"1":%d,"2":0}]},"level_progress":{"0":[]},%s' \
    "$tank" "$tank" "$level" '"daily_checkin":{"0":1,"1":"2026-03-01T10:00:00Z"}}' >>"$dir/prefs/database"
  code=0
  "$SOAK_BIN" --headless --autoplay --seed "$k" --clock 2026-03-01T10:00:00Z --seconds "$SOAK_SECONDS" \
    --data-dir "$dir" --set autoplay.stage="$stage" >"$dir/out" 2>"$dir/err" || code=$?
  san=no
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/err"; then san=yes; fi
  # A run that used up its seconds reached the cap, whatever its exit code says.
  cap=no
  if grep -q "\"seconds\":$SOAK_SECONDS[.,}]" "$dir/out" || [ "$code" -eq 5 ]; then cap=yes; fi
  printf 'battle %2d stage %3d tank %d level %2d: exit %d sanitizer %s cap %s %s\n' "$k" "$stage" "$tank" "$level" \
    "$code" "$san" "$cap" "$(tail -n 1 "$dir/out" | cut -c1-100)"
  exit 0
fi

export SOAK_N="${1:-30}"
export SOAK_BIN="${2:-build-check/tankfall}"
export SOAK_SECONDS="${SOAK_SECONDS:-1200}"
export SOAK_OUT="$(mktemp -d "${TMPDIR:-/tmp}/tankfall-soak.XXXXXX")"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_AUDIODRIVER=dummy
seq 0 $((SOAK_N - 1)) | xargs -P "${SOAK_JOBS:-3}" -n 1 "$0" --one | sort -k2 -n | tee "$SOAK_OUT/report.txt"
bad=$(grep -cv 'exit 0 sanitizer no cap no' "$SOAK_OUT/report.txt" || true)
echo "soak: $SOAK_N battles, $bad with a sanitizer report, a crash, logged errors or the time cap (in $SOAK_OUT)"
[ "$bad" -eq 0 ]
