#!/bin/sh
# Builds the libraries the web build links, for WebAssembly, from Debian's
# source packages (through the system's own apt archives): zlib, freetype, SDL2, SDL2_ttf, SDL2_image (its built-in PNG
# reader), SDL2_mixer (WAV and its built-in OGG reader), and the single header
# of cpp-httplib. Sources come through apt with a private source list (the
# system's entries as source entries) and state under the cache folder (the system's apt setup is left alone; apt
# checks them against the signed archive index); dpkg-source applies Debian's
# patches. Everything is installed into DIR/prefix; a finished build leaves
# DIR/prefix/.done and is reused as it is.
# Usage: build-deps.sh DIR
set -eu
dir=$1
prefix="$dir/prefix"
if [ -f "$prefix/.done" ]; then exit 0; fi
jobs=${JOBS:-4}
mkdir -p "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial" "$dir/download" "$dir/src" "$dir/build"
# The system's own archives (and mirrors), as source entries.
mkdir -p "$dir/apt/sources.d"
rm -f "$dir"/apt/sources.d/*
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$dir/apt/sources.d/${f##*/}"
done
: >"$dir/apt/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >>"$dir/apt/sources.list"
done
apt_private() {
  apt-get -q -o Dir::Etc::SourceList="$dir/apt/sources.list" -o Dir::Etc::SourceParts="$dir/apt/sources.d" \
    -o Dir::State::Lists="$dir/apt/lists" -o Dir::Cache="$dir/apt/cache" \
    -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)" "$@"
}
packages="zlib freetype libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer cpp-httplib"
echo "web deps: fetching sources ($packages)"
apt_private update >/dev/null
(cd "$dir/download" && apt_private source --download-only $packages >/dev/null)
rm -rf "$dir/src" && mkdir -p "$dir/src"
for dsc in "$dir"/download/*.dsc; do
  (cd "$dir/src" && dpkg-source --no-check -x "$dsc" >/dev/null)
done
src() { ls -d "$dir"/src/"$1"-[0-9]* | head -n 1; }

flags="-O2"
rm -rf "$prefix" && mkdir -p "$prefix/lib" "$prefix/include"
cm() {  # cm NAME SOURCE [cmake options...]
  name=$1; source=$2; shift 2
  echo "web deps: building $name"
  rm -rf "$dir/build/$name"
  emcmake cmake -S "$source" -B "$dir/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/build/$name.log" 2>&1 \
    || { tail -n 30 "$dir/build/$name.log"; exit 1; }
  cmake --build "$dir/build/$name" -j "$jobs" >>"$dir/build/$name.log" 2>&1 \
    && cmake --install "$dir/build/$name" >>"$dir/build/$name.log" 2>&1 \
    || { tail -n 30 "$dir/build/$name.log"; exit 1; }
}

# zlib: its CMake wants a Windows resource file the Debian source drops; the
# library is its C files.
echo "web deps: building zlib"
z=$(src zlib)
mkdir -p "$dir/build/zlib"
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
  emcc $flags -DZ_HAVE_UNISTD_H -c "$z/$c.c" -o "$dir/build/zlib/$c.o"
done
emar rcs "$prefix/lib/libz.a" "$dir"/build/zlib/*.o
cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
zlib_opts="-DZLIB_INCLUDE_DIR=$prefix/include -DZLIB_LIBRARY=$prefix/lib/libz.a"

cm freetype "$(src freetype)" $zlib_opts -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cm sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cm sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
cm sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cm sdl2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

# cpp-httplib: the single header (the host's pkg-config file is for the host).
cp "$(src cpp-httplib)/httplib.h" "$prefix/include/"
touch "$prefix/.done"
echo "web deps: done ($prefix)"
