#!/bin/sh
# Fuzzes the stored-document reader for a bounded time (default 60 s) under
# address and undefined-behaviour sanitizers:  tests/userdata/fuzz/run.sh [seconds]
set -e
root=$(cd "$(dirname "$0")/../../.." && pwd)
out=${FUZZ_OUT:-/tmp/tankfall-userdata-fuzz}
mkdir -p "$out/corpus"
clang++ -std=c++20 -g -O1 -DTANKFALL_FUZZ -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" -o "$out/load_fuzz" "$root/tests/userdata/fuzz/LoadFuzz.cpp" \
  "$root/game/userdata/DocumentCodec.cpp" "$root/game/userdata/JsonText.cpp" \
  "$root/engine/core/DateTime.cpp" "$root/engine/core/Log.cpp"
cp "$root"/tests/userdata/fuzz/seeds/* "$out/corpus/"
"$out/load_fuzz" -max_total_time="${1:-60}" -max_len=4096 "$out/corpus"
