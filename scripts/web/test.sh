#!/bin/sh
# The web build's browser test: builds build-web/ (./scripts/web.sh) and runs
# tests/web in Debian's chromium. NATIVE is the desktop program whose replay
# the page checks (default build-dev/tankfall; none: that test is skipped); the
# cloud server beside it (tankfall-cloud) takes the page's cloud saves.
# Without chromium the browser tests are skipped with a message. First it
# checks which WebAssembly features the module uses.
# Usage: scripts/web/test.sh [NATIVE]
set -eu
cd "$(dirname "$0")/../.."
native=${1:-build-dev/tankfall}
./scripts/web.sh
# The module uses no WebAssembly feature beyond the ones docs/web.md names
# (browsers of the last four years have them all): no tail calls, threads, SIMD.
features="--mvp-features --enable-mutable-globals --enable-sign-ext --enable-nontrapping-float-to-int --enable-exception-handling"
if ! out=$(wasm-opt $features build-web/tankfall.wasm -o /dev/null 2>&1); then
  echo "web test: tankfall.wasm needs a WebAssembly feature the build does not allow:" >&2
  echo "$out" | head -n 5 >&2
  exit 1
fi
if [ -x "$native" ]; then TANKFALL_NATIVE=$(realpath "$native"); export TANKFALL_NATIVE; fi
cloud="$(dirname "$native")/tankfall-cloud"
if [ -x "$cloud" ]; then TANKFALL_CLOUD=$(realpath "$cloud"); export TANKFALL_CLOUD; fi
TANKFALL_WEB_DIR=build-web node --test --test-reporter=tap tests/web/
