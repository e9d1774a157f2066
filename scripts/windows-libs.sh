#!/usr/bin/env bash
# Builds the Windows libraries of the cross build (SDL2, FreeType, giflib, zstd) as static libraries
# from Debian's own source packages, with the MinGW-w64 cross compiler, into a cache folder
# outside the repository: $KALOTTA_WINDOWS_LIBS, else $XDG_CACHE_HOME/kalotta/windows-libs, else
# ~/.cache/kalotta/windows-libs. The folder is named by the hash of this file, so that editing
# the recipe builds anew while an unchanged one is reused; cmake/windows-toolchain.cmake finds
# it the same way. The sources come from the package registry only (apt-get source), which
# needs a deb-src entry beside the deb one: added here when missing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/libs_lib.sh"
root=$(libs_cache_root "${KALOTTA_WINDOWS_LIBS:-}" windows-libs)
key=$(sha256sum "$here/scripts/windows-libs.sh" | cut -c1-16)
prefix=$root/$key
if [ -e "$prefix/.complete" ]; then
  echo "Windows libraries: reusing $prefix"
  exit 0
fi
jobs=${KALOTTA_JOBS:-$(nproc)}
host=x86_64-w64-mingw32
libs_fetch "Windows libraries" libsdl2 freetype giflib libzstd
stage=$prefix

toolchain=$here/cmake/windows-toolchain.cmake
cross_cmake() { # source folder, build folder, options...
  local src=$1 build=$2
  shift 2
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 &&
    cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 &&
    cmake --install "$build" >>"$build.log" 2>&1 || {
    tail -40 "$build.log" >&2
    exit 1
  }
}

echo "Windows libraries: building SDL2"
# Without what the game never asks for (it opens SDL's video, events, timers and audio, and
# draws through the window's own surface, which on Windows is GDI's): joysticks and the like,
# rumble, sensors, the battery, and the renderers with their OpenGL, OpenGL ES and Vulkan. That
# is 0.7 MB less of the executable.
cross_cmake libsdl2-*/ sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_RENDER=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF
echo "Windows libraries: building FreeType"
cross_cmake freetype-*/ freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
echo "Windows libraries: building giflib"
(cd giflib-*/ && make -j "$jobs" CC=$host-gcc-posix AR=$host-gcc-ar-posix CFLAGS="-O2 -std=gnu99" libgif.a \
  >../giflib.log 2>&1) || {
  tail -40 giflib.log >&2
  exit 1
}
mkdir -p "$stage/include" "$stage/lib"
cp giflib-*/gif_lib.h "$stage/include/"
cp giflib-*/libgif.a "$stage/lib/"
# zstd: the game only unpacks (the embed tool, a program of the build machine, packs), so the
# library is built without its compressor and dictionary builder.
echo "Windows libraries: building zstd"
(cd libzstd-*/lib && make -j "$jobs" CC=$host-gcc-posix AR=$host-gcc-ar-posix \
  ZSTD_LIB_COMPRESSION=0 ZSTD_LIB_DICTBUILDER=0 ZSTD_LIB_DEPRECATED=0 ZSTD_LEGACY_SUPPORT=0 libzstd.a \
  >../../zstd.log 2>&1) || {
  tail -40 zstd.log >&2
  exit 1
}
cp libzstd-*/lib/zstd.h libzstd-*/lib/zstd_errors.h "$stage/include/"
cp libzstd-*/lib/libzstd.a "$stage/lib/"

touch "$prefix/.complete"
echo "Windows libraries: built in $prefix in $(($(date +%s) - start)) s"
