#!/bin/sh
# Fetches a Debian source package into DIR and unpacks its upstream tarball to
# DIR/<package>-<version>. apt uses a private source list and state under DIR,
# so the system's apt setup is left alone; apt checks the files against the
# signed archive index. Usage: fetch-source.sh PACKAGE VERSION DIR
set -eu
package=$1
version=$2
dir=$3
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
(cd "$dir/download" && apt_private source --download-only "$package" >/dev/null)
tarball=$(ls "$dir/download"/"$package"_"$version"*.orig.tar.* 2>/dev/null | head -n 1)
if [ -z "$tarball" ]; then
  echo "fetch-source: no $package $version source in $suite" >&2
  exit 1
fi
rm -rf "$dir/$package-$version.tmp"
mkdir -p "$dir/$package-$version.tmp"
tar -xf "$tarball" -C "$dir/$package-$version.tmp" --strip-components=1
rm -rf "$dir/$package-$version"
mv "$dir/$package-$version.tmp" "$dir/$package-$version"
echo "fetch-source: $dir/$package-$version"
