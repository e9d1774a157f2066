#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test
# (the real-window tests start their own Xvfb); then builds once more with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs the suite again, the real-window tests included (each
# fails on any sanitizer report of its processes, see scripts/sanitized-test.sh); then
# cross-builds the Windows program with its packages and runs its tests under Wine (the unit
# suite, and the real-window tests in Xvfb, beside the Linux build); then builds the page with
# Emscripten and plays it in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --windows --web
jobs=${KALOTTA_JOBS:-$(nproc)} # a smaller number shares the machine with other work
# The tests get a temporary folder of their own: whatever a test leaves behind there fails the run.
scratch=$(mktemp -d)
chmod 755 "$scratch" # the installed-game test runs a copy as another user, who must reach its folder
# The Wine prefix of this run (made once; each Wine test copies it), outside the scratch folder.
wine_dir=$(mktemp -d)
. scripts/wine_lib.sh
trap 'end_wine "$wine_dir/prefix"; rm -rf "$scratch" "$wine_dir"' EXIT
nothing_left() {
  if [ -n "$(ls -A "$scratch")" ]; then
    echo "Tests left these behind in the temporary folder:" >&2
    ls -A "$scratch" >&2
    exit 1
  fi
}

echo "== Build (warnings as errors)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
echo "== Tests"
TMPDIR=$scratch ctest --preset ci -j "$jobs"
nothing_left

# Not again under the sanitizers: a package of this build is none to ship, and the others build
# or read the sources afresh, alike in both builds.
once_only='^packaging_(debian_package|debian_build|build_without_tests|reuse_lint)$'
echo "== Build with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
echo "== Tests under the sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  TMPDIR=$scratch ctest --preset asan -j "$jobs" -E "$once_only"
nothing_left

echo "== Windows build (MinGW-w64) and its packages"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
cmake --build --preset windows --target windows-packages
echo "== Windows tests under Wine"
# The unit tests share one prefix with its wineserver running; each real-window test copies
# the other, which nothing runs in (so that nothing changes under the copy).
make_wine_prefix "$wine_dir/template"
copy_wine_prefix "$wine_dir/template" "$wine_dir/prefix"
# Wine finds a prefix's server under TMPDIR: the server and the tests that use it share one.
TMPDIR=$scratch start_wine "$wine_dir/prefix"
WINEPREFIX=$wine_dir/prefix WINE_TEMPLATE=$wine_dir/template LINUX_GAME=$PWD/build-ci/kalotta \
  TMPDIR=$scratch ctest --preset windows -j "$jobs"
TMPDIR=$scratch end_wine "$wine_dir/prefix"
nothing_left

echo "== Browser build (Emscripten) and its tests in Chromium"
# The set-up above installed the browser's tools (setup.sh --web); a machine where they could
# not be had skips the stage and says so. The web libraries come from their cache (built once).
if [ ! -f /usr/share/emscripten/emscripten-version.txt ] || ! command -v emcmake >/dev/null; then
  echo "Emscripten is not installed: the browser build is skipped (bash scripts/setup.sh --web)"
elif [ ! -x "${KALOTTA_CHROMIUM:-/usr/bin/chromium}" ]; then
  echo "Chromium is not installed: the browser build is skipped (bash scripts/setup.sh --web)"
else
  bash scripts/web-libs.sh
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$jobs"
  TMPDIR=$scratch ctest --preset web -j "$jobs"
  nothing_left
fi
