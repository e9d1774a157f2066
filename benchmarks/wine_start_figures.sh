#!/usr/bin/env bash
# Start to the first frame of kalotta.exe under Wine beside the Linux build's, in one X server:
# the runs alternate, each measured by the Linux build's kalotta_start_figures (fork + exec to
# the frame's corner turning its colour). Wine runs in a new prefix of its own whose wineserver
# and services are already up (as on a desktop where Wine has run once); the prefix's making is
# not counted. Prints the medians and their ratio.
#   benchmarks/wine_start_figures.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR [runs]
set -euo pipefail
if [ -z "${KALOTTA_TEST_NETNS:-}" ] && unshare -n true 2>/dev/null; then
  export KALOTTA_TEST_NETNS=1
  exec unshare -n bash "$0" "$@"
fi
linux=${1:?usage: $0 LINUX_BUILD_DIR WINDOWS_BUILD_DIR [runs]}
windows=${2:?usage: $0 LINUX_BUILD_DIR WINDOWS_BUILD_DIR [runs]}
runs=${3:-7}
tool=$linux/benchmarks/kalotta_start_figures
[ -x "$tool" ] && [ -x "$linux/kalotta" ] && [ -f "$windows/kalotta.exe" ] ||
  { echo "build kalotta and kalotta_start_figures (Linux) and kalotta.exe first" >&2; exit 2; }

here=$(dirname "$0")
work=$(mktemp -d)
. "$here/../scripts/xvfb_lib.sh"
. "$here/../scripts/wine_lib.sh"
trap 'end_wine "$work/prefix"; kill "${XVFB_PIDS[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
start_xvfb 1920x1080
mkdir -p "$work/linux" "$work/windows" "$work/home"
cp "$linux/kalotta" "$work/linux/"
cp "$windows/kalotta.exe" "$work/windows/"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config SDL_AUDIODRIVER=dummy
make_wine_prefix "$work/prefix"
start_wine "$work/prefix"
export WINEPREFIX=$work/prefix

for i in $(seq "$runs"); do
  "$tool" 463 49 00bb00 0 -- "$work/linux/kalotta" | awk '{print $2}' >>"$work/linux.ms"
  "$tool" 463 49 00bb00 0 -- setarch -R wine "$work/windows/kalotta.exe" | awk '{print $2}' >>"$work/windows.ms"
done
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
l=$(median <"$work/linux.ms") w=$(median <"$work/windows.ms")
echo "median first frame, Linux build: $l ms"
echo "median first frame, Windows build under Wine: $w ms"
echo "ratio Wine / Linux: $(awk -v w="$w" -v l="$l" 'BEGIN {printf "%.1f", w / l}')"
