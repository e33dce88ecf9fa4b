#!/bin/sh
# Fetches Box2D's Debian source package into DIR and unpacks it to
# DIR/box2d-<version>. apt uses a private source list and state under DIR, so
# the system's apt setup is left alone; apt checks the files against the
# signed archive index. Usage: fetch-box2d.sh DIR [VERSION]
set -eu
dir=$1
version=${2:-2.4.1}
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
mkdir -p "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial" "$dir/download"
cat >"$dir/apt/sources.list" <<SRC
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main
SRC
apt_private() {
  apt-get -q -o Dir::Etc::SourceList="$dir/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o Dir::State::Lists="$dir/apt/lists" -o Dir::Cache="$dir/apt/cache" \
    -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)" "$@"
}
apt_private update >/dev/null
(cd "$dir/download" && apt_private source --download-only box2d >/dev/null)
tarball=$(ls "$dir/download"/box2d_"$version".orig.tar.* 2>/dev/null | head -n 1)
if [ -z "$tarball" ]; then
  echo "fetch-box2d: no box2d $version source in $suite" >&2
  exit 1
fi
rm -rf "$dir/box2d-$version.tmp"
mkdir -p "$dir/box2d-$version.tmp"
tar -xf "$tarball" -C "$dir/box2d-$version.tmp" --strip-components=1
rm -rf "$dir/box2d-$version"
mv "$dir/box2d-$version.tmp" "$dir/box2d-$version"
echo "fetch-box2d: $dir/box2d-$version"
