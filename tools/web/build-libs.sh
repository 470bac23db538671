#!/bin/sh
# Builds SDL2, FreeType, SDL2_ttf and libdeflate for the web from Debian's own
# source packages, static, into OUT/prefix. emscripten's ports would download them, which our
# machines cannot do. Each library is built once per recipe (this file and the compiler
# version): a later run with the same recipe finds its stamp and skips it.
#
#   tools/web/build-libs.sh OUT      (JOBS=N for parallel compiles, default 4)
set -eu

out=${1:?usage: build-libs.sh OUT_DIR}
mkdir -p "$out"
out=$(cd "$out" && pwd)
jobs=${JOBS:-4}
here=$(cd "$(dirname "$0")" && pwd)
prefix=$out/prefix
sources=$out/src
builds=$out/build
apt_dir=$out/apt

# Debian's emscripten needs its node modules (acorn) and its own frozen cache.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
unset EM_CACHE 2>/dev/null || true

fail() {
  echo "build-libs: $*" >&2
  exit 1
}

command -v emcmake >/dev/null || fail "emcmake not found: install Debian's emscripten package"
command -v dpkg-source >/dev/null || fail "dpkg-source not found: install Debian's dpkg-dev package"

patches=$here/patches
patch_recipe=$(cat "$patches"/*/*.patch 2>/dev/null | sha256sum | cut -c1-16)
recipe=$({ cat "$0"; echo "$patch_recipe"; emcc --version | head -n 1; } | sha256sum | cut -c1-16)

# The deb-src twins of the machine's Debian entries (those of its own release), kept in a
# private apt directory so that neither the system's sources nor its package lists change.
write_source_entries() {
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || fail "/etc/os-release names no release (VERSION_CODENAME)"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/sources.list.d/deb-src.list"
  : >"$apt_dir/sources.list.d/deb-src.sources"
  if [ -f /etc/apt/sources.list ]; then
    sed -n "s/^[[:space:]]*deb\\([[:space:]].*[[:space:]]$codename[-[:alnum:]]*[[:space:]].*\\)/deb-src\\1/p" \
      /etc/apt/sources.list >>"$apt_dir/sources.list.d/deb-src.list"
  fi
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v codename="$codename" '
      BEGIN { RS = ""; ORS = "\n\n" }
      /(^|\n)Types:[^\n]*deb/ && /(^|\n)Suites:[^\n]*/ && !/(^|\n)Enabled:[[:space:]]*no/ {
        if (match($0, /(^|\n)Suites:[^\n]*/) && index(substr($0, RSTART, RLENGTH), codename)) {
          sub(/Types:[^\n]*/, "Types: deb-src"); print
        }
      }' "$file" >>"$apt_dir/sources.list.d/deb-src.sources"
  done
  for file in /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n "s/^[[:space:]]*deb\\([[:space:]].*[[:space:]]$codename[-[:alnum:]]*[[:space:]].*\\)/deb-src\\1/p" \
      "$file" >>"$apt_dir/sources.list.d/deb-src.list"
  done
  [ -s "$apt_dir/sources.list.d/deb-src.list" ] || [ -s "$apt_dir/sources.list.d/deb-src.sources" ] ||
    fail "no Debian entry for '$codename' in /etc/apt/sources.list{,.d}: cannot derive deb-src entries"
}

private_apt() {
  apt-get -q \
    -o Dir::Etc::SourceList=/dev/null \
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
    -o Dir::State::Lists="$apt_dir/lists" \
    -o Dir::Cache="$apt_dir/cache" \
    -o Debug::NoLocking=1 \
    -o APT::Sandbox::User="$(id -un)" \
    "$@"
}

# Unpacked source trees: $sources/<package>-<version>, patched by dpkg-source and then by our
# own tools/web/patches/<package>/*.patch (fixes that only the web build needs).
source_packages="libsdl2 freetype libsdl2-ttf libdeflate"
fetch_sources() {
  if [ "$(cat "$sources/.fetched" 2>/dev/null)" = "$patch_recipe $source_packages" ]; then return; fi
  write_source_entries
  private_apt update >"$apt_dir/update.log" 2>&1 || {
    cat "$apt_dir/update.log" >&2
    fail "apt-get update of the deb-src entries failed"
  }
  rm -rf "$sources"
  mkdir -p "$sources"
  (cd "$sources" && private_apt source $source_packages) \
    >"$apt_dir/source.log" 2>&1 || {
    cat "$apt_dir/source.log" >&2
    fail "apt-get source failed"
  }
  for patch in "$patches"/*/*.patch; do
    [ -f "$patch" ] || continue
    package=$(basename "$(dirname "$patch")")
    (cd "$(source_dir "$package")" && patch -p1 --quiet) <"$patch" || fail "$patch does not apply"
  done
  echo "$patch_recipe $source_packages" >"$sources/.fetched"
}

source_dir() {
  dir=$(find "$sources" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1)
  [ -n "$dir" ] || fail "no unpacked source of $1 under $sources"
  echo "$dir"
}

# The page downloads the code: small before fast, and bitcode, so that the game's link keeps
# only what it calls.
release_flags="-Oz -DNDEBUG -flto"

# build NAME SOURCE_PACKAGE CMAKE_ARGS...: configure, build and install one library.
build() {
  name=$1
  package=$2
  shift 2
  stamp=$prefix/.built-$name-$recipe
  if [ -f "$stamp" ]; then
    echo "build-libs: $name is up to date"
    return
  fi
  echo "build-libs: building $name"
  src=$(source_dir "$package")
  rm -rf "$builds/$name"
  log=$builds/$name.log
  mkdir -p "$builds"
  {
    emcmake cmake -S "$src" -B "$builds/$name" -DCMAKE_BUILD_TYPE=Release \
      "-DCMAKE_C_FLAGS_RELEASE=$release_flags" "-DCMAKE_CXX_FLAGS_RELEASE=$release_flags" \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build "$builds/$name" -j "$jobs" &&
      cmake --install "$builds/$name"
  } >"$log" 2>&1 || {
    tail -n 40 "$log" >&2
    fail "$name failed to build (whole log: $log)"
  }
  touch "$stamp"
}

fetch_sources
mkdir -p "$prefix"

# Only what the page uses: video, events, audio and timers, drawn by the GLES2 renderer (WebGL),
# without the software renderer and the YUV, RLE and blending blits that only it needs. SDL's
# own iconv, as the C library's brings its CJK tables.
build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_SYSTEM_ICONV=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF \
  "-DCMAKE_C_FLAGS=-DSDL_VIDEO_RENDER_SW=0 -DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_0=0 \
-DSDL_HAVE_BLIT_A=0 -DSDL_HAVE_BLIT_AUTO=0"

# TrueType and the anti-aliasing rasteriser only (tools/web/patches/freetype).
build freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

build sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

# The checksums of the PNG check (CRC-32), as on the desktop. libdeflate 1.14 has a Makefile
# only, which builds in its own tree: a copy of it.
build_libdeflate() {
  stamp=$prefix/.built-libdeflate-$recipe
  if [ -f "$stamp" ]; then
    echo "build-libs: libdeflate is up to date"
    return
  fi
  echo "build-libs: building libdeflate"
  rm -rf "$builds/libdeflate"
  mkdir -p "$builds" "$prefix/lib" "$prefix/include"
  cp -R "$(source_dir libdeflate)" "$builds/libdeflate"
  log=$builds/libdeflate.log
  {
    emmake make -C "$builds/libdeflate" -j "$jobs" CC=emcc AR=emar DISABLE_SHARED=1 \
      "CFLAGS=$release_flags" libdeflate.a &&
      cp "$builds/libdeflate/libdeflate.a" "$prefix/lib/" &&
      cp "$builds/libdeflate/libdeflate.h" "$prefix/include/"
  } >"$log" 2>&1 || {
    tail -n 40 "$log" >&2
    fail "libdeflate failed to build (whole log: $log)"
  }
  touch "$stamp"
}
build_libdeflate

echo "build-libs: the web libraries are in $prefix"
