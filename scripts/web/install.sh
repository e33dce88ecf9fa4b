#!/bin/sh
# Installs what the web build and its browser test need and is missing:
# Debian's emscripten (with binaryen, whose wasm-opt also checks the module's
# features), chromium, an OGG encoder and an SVG rasteriser, and
# playwright-core for the tests (npm, into tests/web/node_modules).
set -eu
cd "$(dirname "$0")/../.."
PKGS="emscripten binaryen chromium vorbis-tools librsvg2-bin dpkg-dev"
missing=""
for p in $PKGS; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
# Node.js may come from elsewhere than Debian: only a missing command is installed.
command -v node >/dev/null 2>&1 || missing="$missing nodejs"
command -v npm >/dev/null 2>&1 || missing="$missing npm"
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  # Wait for a package manager that is busy elsewhere rather than failing.
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq $missing
fi
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm install --no-audit --no-fund --loglevel=error)
fi
