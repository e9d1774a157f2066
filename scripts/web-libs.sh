#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, FreeType, giflib, zstd) as static WebAssembly
# libraries from Debian's own source packages, with Debian's Emscripten, into a cache folder
# outside the repository: $KALOTTA_WEB_LIBS, else $XDG_CACHE_HOME/kalotta/web-libs, else
# ~/.cache/kalotta/web-libs. The folder is named by the hash of this file and of Emscripten's
# version, so that a changed recipe or compiler builds anew while an unchanged one is reused;
# cmake/web-toolchain.cmake finds it the same way. The sources come from the package registry
# only (apt-get source), which needs a deb-src entry beside the deb one: added here when missing.
# Emscripten's own ports (-sUSE_SDL=2) are no way: Debian's library cache is frozen.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
root=${KALOTTA_WEB_LIBS:-}
if [ -z "$root" ]; then
  case "${XDG_CACHE_HOME:-}" in
  /*) root=$XDG_CACHE_HOME/kalotta/web-libs ;;
  *) root=$HOME/.cache/kalotta/web-libs ;;
  esac
fi
emscripten_version=/usr/share/emscripten/emscripten-version.txt
if [ ! -f "$emscripten_version" ] || ! command -v emcmake >/dev/null; then
  echo "Web libraries: Debian's emscripten is not installed (bash scripts/setup.sh --web)" >&2
  exit 1
fi
key=$(cat "$here/scripts/web-libs.sh" "$emscripten_version" | sha256sum | cut -c1-16)
prefix=$root/$key
if [ -e "$prefix/.complete" ]; then
  echo "Web libraries: reusing $prefix"
  exit 0
fi
jobs=${KALOTTA_JOBS:-$(nproc)}
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
# Emscripten's JavaScript tools need Debian's acorn, which only Debian's own node finds by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# deb-src beside deb: in deb822 files the stanza's Types line gains deb-src; in one-line lists
# every Debian "deb" line gets its "deb-src" twin.
add_sources() {
  local changed=0 f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    if grep -qE '^URIs:.*debian\.org' "$f" && grep -qE '^Types:[[:space:]]*deb[[:space:]]*$' "$f"; then
      $sudo sed -i -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb deb-src/' "$f"
      changed=1
    fi
  done
  if [ -f /etc/apt/sources.list ] && grep -qE '^deb [^#]*debian\.org' /etc/apt/sources.list &&
    ! grep -qE '^deb-src ' /etc/apt/sources.list; then
    grep -E '^deb [^#]*debian\.org' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo tee -a /etc/apt/sources.list >/dev/null
    changed=1
  fi
  if [ $changed = 1 ]; then $sudo apt-get update; fi
}
if ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then add_sources; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Built in place (the .pc files name their folder); only the marker at the end makes it count.
stage=$prefix
rm -rf "$stage"
mkdir -p "$stage"
cd "$work"
start=$(date +%s)
echo "Web libraries: fetching Debian's sources of SDL2, FreeType, giflib and zstd"
# Unpacked by dpkg-source as an ordinary user's files; apt's sandbox user cannot write here.
apt-get -o APT::Sandbox::User=root source libsdl2 freetype giflib libzstd >apt.log 2>&1 || {
  cat apt.log >&2
  exit 1
}
ls -d */ >"$stage/sources.txt"

web_cmake() { # source folder, build folder, options...
  local src=$1 build=$2
  shift 2
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$stage" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 &&
    cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 &&
    cmake --install "$build" >>"$build.log" 2>&1 || {
    tail -40 "$build.log" >&2
    exit 1
  }
}

# Single-threaded: threads in a page need cross-origin isolation from whoever serves it.
echo "Web libraries: building SDL2"
web_cmake libsdl2-*/ sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL2_DISABLE_SDL2MAIN=ON
echo "Web libraries: building FreeType"
web_cmake freetype-*/ freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
echo "Web libraries: building giflib"
(cd giflib-*/ && emmake make -j "$jobs" CC=emcc AR=emar CFLAGS="-O2 -std=gnu99" libgif.a \
  >../giflib.log 2>&1) || {
  tail -40 giflib.log >&2
  exit 1
}
mkdir -p "$stage/include" "$stage/lib"
cp giflib-*/gif_lib.h "$stage/include/"
cp giflib-*/libgif.a "$stage/lib/"

# zstd: the game only unpacks (the embed tool, a program of the build machine, packs), so the
# library is built without its compressor and dictionary builder.
echo "Web libraries: building zstd"
(cd libzstd-*/lib && emmake make -j "$jobs" CC=emcc AR=emar \
  ZSTD_LIB_COMPRESSION=0 ZSTD_LIB_DICTBUILDER=0 ZSTD_LIB_DEPRECATED=0 ZSTD_LEGACY_SUPPORT=0 libzstd.a \
  >../../zstd.log 2>&1) || {
  tail -40 zstd.log >&2
  exit 1
}
cp libzstd-*/lib/zstd.h libzstd-*/lib/zstd_errors.h "$stage/include/"
cp libzstd-*/lib/libzstd.a "$stage/lib/"

touch "$prefix/.complete"
echo "Web libraries: built in $prefix in $(($(date +%s) - start)) s"
