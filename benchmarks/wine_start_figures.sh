#!/usr/bin/env bash
# Start to the first frame of kalotta.exe under Wine beside the Linux build's and beside its floor,
# a bare SDL window built with the same toolchain (bare_sdl_window.exe, the Windows build's), in
# one X server: the runs alternate, each measured by the Linux build's kalotta_start_figures
# (fork + exec to the frame's corner turning its colour). Wine runs in a new prefix of its own
# whose wineserver and services are already up (as on a desktop where Wine has run once); the
# prefix's making is not counted. Prints the medians and their ratios; then, from more starts of
# the game, of the bare window and of a bare Win32 window without SDL (bare_win32_window.exe)
# under Wine, the PSS after start and how often the process and the wineserver woke at rest over
# idle_seconds (with WAKEUPS=1, each thread's count too).
#   benchmarks/wine_start_figures.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR [runs] [idle_seconds]
set -euo pipefail
if [ -z "${KALOTTA_TEST_NETNS:-}" ] && unshare -n true 2>/dev/null; then
  export KALOTTA_TEST_NETNS=1
  exec unshare -n bash "$0" "$@"
fi
linux=${1:?usage: $0 LINUX_BUILD_DIR WINDOWS_BUILD_DIR [runs] [idle_seconds]}
windows=${2:?usage: $0 LINUX_BUILD_DIR WINDOWS_BUILD_DIR [runs] [idle_seconds]}
runs=${3:-7}
idle=${4:-10}
tool=$linux/benchmarks/kalotta_start_figures
[ -x "$tool" ] && [ -x "$linux/kalotta" ] && [ -f "$windows/kalotta.exe" ] && [ -f "$windows/benchmarks/bare_sdl_window.exe" ] &&
  [ -f "$windows/benchmarks/bare_win32_window.exe" ] ||
  { echo "build kalotta and kalotta_start_figures (Linux), kalotta.exe and the bare windows first" >&2; exit 2; }

here=$(dirname "$0")
work=$(mktemp -d)
. "$here/../scripts/xvfb_lib.sh"
. "$here/../scripts/wine_lib.sh"
trap 'end_wine "$work/prefix"; kill "${XVFB_PIDS[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
start_xvfb 1920x1080
mkdir -p "$work/linux" "$work/windows" "$work/home"
cp "$linux/kalotta" "$work/linux/"
cp "$windows/kalotta.exe" "$windows/benchmarks/bare_sdl_window.exe" "$windows/benchmarks/bare_win32_window.exe" "$work/windows/"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config SDL_AUDIODRIVER=dummy
make_wine_prefix "$work/prefix"
start_wine "$work/prefix"
export WINEPREFIX=$work/prefix
# The bare window: the main window's size and place, the colour the tool waits for.
bare=("$work/windows/bare_sdl_window.exe" 463 49 993 981 00bb00)

for i in $(seq "$runs"); do
  "$tool" 463 49 00bb00 0 -- "$work/linux/kalotta" | awk '{print $2}' >>"$work/linux.ms"
  "$tool" 463 49 00bb00 0 -- setarch -R wine "$work/windows/kalotta.exe" | awk '{print $2}' >>"$work/windows.ms"
  "$tool" 463 49 00bb00 0 -- setarch -R wine "${bare[@]}" | awk '{print $2}' >>"$work/bare.ms"
done
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
l=$(median <"$work/linux.ms") w=$(median <"$work/windows.ms") b=$(median <"$work/bare.ms")
echo "median first frame, Linux build: $l ms"
echo "median first frame, Windows build under Wine: $w ms"
echo "median first frame, bare SDL window under Wine: $b ms"
echo "ratio Wine / Linux: $(awk -v w="$w" -v l="$l" 'BEGIN {printf "%.1f", w / l}')"
echo "ratio Wine / bare window under Wine: $(awk -v w="$w" -v b="$b" 'BEGIN {printf "%.2f", w / b}')"

# At rest: the game's process and the prefix's wineserver, counted over the same seconds, with
# the pointer resting over the window (where the bare window and the game have it: the screen's
# centre) and, with xdotool, off it. Over a window, Wine keeps a timer of the window's thread
# going at the mouse hover time to learn when the pointer leaves it, which SDL asks for.
server=$(pgrep -u "$(id -u)" -x 'wineserver(64)?' | while read -r p; do
  tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qx "WINEPREFIX=$work/prefix" && echo "$p"; done | head -n 1 || true)
places=(over)
command -v xdotool >/dev/null && places+=(off)
for place in "${places[@]}"; do
  for what in game bare win32; do
    case $what in
      game) set -- "$work/windows/kalotta.exe" ;;
      bare) set -- "${bare[@]}" ;;
      win32) set -- "$work/windows/bare_win32_window.exe" "${bare[@]:1}" ;;
    esac
    if [ "$place" = off ]; then xdotool mousemove 0 0; else command -v xdotool >/dev/null && xdotool mousemove 960 540; fi
    KALOTTA_FIGURES_THREADS=1 KALOTTA_FIGURES_ALSO="$server" "$tool" 463 49 00bb00 "$idle" -- setarch -R wine "$@" \
      >"$work/$what.rest" 2>"$work/$what.threads" || true
    read -r _ _ _ _ _ _ _ _ _ pss _ wakeups <"$work/$what.rest" || true
    served=$(sed -nE "s|^wakeups ${server:-none}/.*: ([0-9]+) \(.*|\1|p" "$work/$what.threads" | awk '{n += $1} END {print n + 0}')
    echo "at rest under Wine, $what, pointer $place the window: PSS ${pss:-?} kB after start," \
      "${wakeups:-?} wake-ups/s of its threads, $(awk -v n="$served" -v t="$idle" 'BEGIN {printf "%.1f", n / t}')" \
      "of the wineserver (over $idle s)"
    [ "${WAKEUPS:-}" = 1 ] && sed "s/^/  $what /" "$work/$what.threads" >&2
  done
done
