#!/bin/sh
# Installs the Debian packages the build, the tests and the window need.
# Idempotent: only missing packages are installed. A package manager busy in
# another process is waited for (up to APT_LOCK_WAIT seconds, default 600), not
# failed on.
set -eu
PKGS="build-essential cmake pkg-config git clang libclang-rt-14-dev lld
libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libbox2d-dev
nlohmann-json3-dev zlib1g-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
fonts-dejavu-core xvfb xauth libcpp-httplib-dev libsqlite3-dev libssl-dev libpq-dev postgresql openssl
curl wrk
python3-matplotlib"
missing=""
for p in $PKGS; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  wait="-o DPkg::Lock::Timeout=${APT_LOCK_WAIT:-600}"
  $SUDO apt-get $wait update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get $wait install -y -qq $missing
fi
