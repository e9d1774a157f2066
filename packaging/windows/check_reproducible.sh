#!/usr/bin/env bash
# Two Windows builds of one source tree, in two folders, at two times, with one
# SOURCE_DATE_EPOCH: kalotta.exe, the zip and the installer come out byte-equal. (The linker
# takes the PE time stamp from SOURCE_DATE_EPOCH; the build gives the packaged files its time.)
#   check_reproducible.sh SOURCE_DIR WORK JOBS
set -euo pipefail
src=$1 work=$2 jobs=${3:-4}
for tool in makensis x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (bash scripts/setup.sh --windows)" >&2; exit 77; }
done
# The Windows libraries, where cmake/windows-toolchain.cmake looks for them.
if [ -n "${KALOTTA_WINDOWS_LIBS:-}" ]; then libs=$KALOTTA_WINDOWS_LIBS
elif [[ ${XDG_CACHE_HOME:-} == /* ]]; then libs=$XDG_CACHE_HOME/kalotta/windows-libs
else libs=$HOME/.cache/kalotta/windows-libs
fi
libs=$libs/$(sha256sum "$src/scripts/windows-libs.sh" | cut -c1-16)
[ -f "$libs/.complete" ] || { echo "SKIP: the Windows libraries are not built in $libs (bash scripts/setup.sh --windows)" >&2; exit 77; }
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# The commit's time, as a distribution's build takes it (a source tree without git: a fixed one).
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$src" log -1 --format=%ct 2>/dev/null || echo 1700000000)}
rm -rf "$work"
mkdir -p "$work"
build() { # DIR
  cmake -S "$src" -B "$1" --toolchain "$src/cmake/windows-toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DBUILD_TESTING=OFF -DKALOTTA_BENCHMARKS=OFF >"$1.configure.log" 2>&1 ||
    fail "the configure in $1 failed: $(tail -20 "$1.configure.log")"
  cmake --build "$1" --target windows-packages -j "$jobs" >"$1.build.log" 2>&1 || fail "the build in $1 failed: $(tail -20 "$1.build.log")"
}
build "$work/one"
build "$work/two"
for f in kalotta.exe kalotta-*-win64.zip kalotta-*-setup.exe; do
  a=$(cd "$work/one" && echo $f) b=$(cd "$work/two" && echo $f)
  [ -f "$work/one/$a" ] && [ "$a" = "$b" ] || fail "not built: $f"
  cmp -s "$work/one/$a" "$work/two/$b" ||
    fail "$a differs between two builds: $(cmp -l "$work/one/$a" "$work/two/$b" | wc -l) bytes, the first at $(cmp "$work/one/$a" "$work/two/$b" | sed 's/.*byte //')"
done
echo "ok: kalotta.exe, the zip and the installer byte-equal (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
rm -rf "$work"
