#!/bin/sh
# Builds the game for phones' browsers (WebAssembly) into build-web/, from
# Debian's packages alone: emscripten, and the libraries' source packages
# (built once into a cache folder and reused). With --serve it then serves the
# build on a local port and prints the address.
#   ./scripts/web.sh                  build
#   ./scripts/web.sh --serve [PORT]   build, then serve (default port 8080)
#   ./scripts/web.sh --serve-only     serve what is built
# Environment: JOBS (parallel jobs, default 4), TANKFALL_WEB_CACHE (the
# libraries' cache, default ~/.cache/tankfall-web-deps), HOST (the address
# served on, default 127.0.0.1; 0.0.0.0 to reach it from a phone on your network).
set -eu
cd "$(dirname "$0")/.."
serve=0
build=1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1; if [ $# -gt 1 ] && [ "${2#-}" = "$2" ]; then port=$2; shift; fi ;;
    --serve-only) serve=1; build=0; if [ $# -gt 1 ] && [ "${2#-}" = "$2" ]; then port=$2; shift; fi ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option '$1' (try --help)" >&2; exit 2 ;;
  esac
  shift
done

./scripts/web/install.sh
export NODE_PATH=/usr/share/nodejs  # emcc's own JavaScript needs acorn from there
jobs=${JOBS:-4}

if [ "$build" = 1 ]; then
  # The libraries, once per version of their build script and of the compiler.
  cache_root=${TANKFALL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tankfall-web-deps}
  key=$( (cat scripts/web/build-deps.sh; emcc --version | head -n 1) | sha256sum | cut -c1-12)
  deps="$cache_root/$key"
  JOBS=$jobs ./scripts/web/build-deps.sh "$deps"

  # The asset pack: sounds as OGG (the mixer's built-in reader plays them).
  stage=build-web/.assets
  mkdir -p "$stage"
  (cd assets && find . -type d) | while read -r d; do mkdir -p "$stage/$d"; done
  (cd assets && find . -type f) | while read -r f; do
    case "$f" in
      *.wav)
        ogg="$stage/${f%.wav}.ogg"
        if [ ! -f "$ogg" ] || [ "assets/$f" -nt "$ogg" ]; then
          oggenc -Q -q 2 -o "$ogg.tmp" "assets/$f" && mv "$ogg.tmp" "$ogg"
        fi ;;
      *) if [ ! -f "$stage/$f" ] || ! cmp -s "assets/$f" "$stage/$f"; then cp "assets/$f" "$stage/$f"; fi ;;
    esac
  done
  # Files gone from the source tree leave the pack too.
  (cd "$stage" && find . -type f) | while read -r f; do
    src="assets/$f"
    case "$f" in *.ogg) [ -f "$src" ] || src="assets/${f%.ogg}.wav" ;; esac
    [ -f "$src" ] || rm -f "$stage/$f"
  done

  # ccache keeps the compiled files between builds (and checkouts) when it is there.
  launcher=""
  if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
    launcher="-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
  fi
  emcmake cmake -S . -B build-web/.cmake -DCMAKE_BUILD_TYPE=Release -DTANKFALL_WEB_DEPS="$deps/prefix" $launcher \
    -DTANKFALL_WEB_ASSETS="$PWD/$stage" >build-web/.cmake.log 2>&1 || { tail -n 30 build-web/.cmake.log; exit 1; }
  cmake --build build-web/.cmake -j "$jobs"
  node scripts/web/pack.mjs build-web/.cmake . build-web
fi

if [ "$serve" = 1 ]; then
  exec node scripts/web/serve.mjs build-web "$port" "${HOST:-127.0.0.1}"
fi
