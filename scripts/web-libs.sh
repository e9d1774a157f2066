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
. "$here/scripts/libs_lib.sh"
root=$(libs_cache_root "${KALOTTA_WEB_LIBS:-}" web-libs)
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
# Emscripten's JavaScript tools need Debian's acorn, which only Debian's own node finds by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

libs_fetch "Web libraries" libsdl2 freetype giflib libzstd
stage=$prefix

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
