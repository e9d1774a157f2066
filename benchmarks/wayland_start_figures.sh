#!/usr/bin/env bash
# Start-up figures of the real game on a Wayland compositor (weston drawing into a private
# Xvfb): median of several runs of time to the first frame, resident memory after start and
# CPU share while idle, as benchmarks/start_figures.sh measures them on X11. The game speaks
# Wayland through its own client; with VIA_SDL=1 through SDL's Wayland driver instead (the way
# it went before it had its own).
#   benchmarks/wayland_start_figures.sh BUILD_DIR [runs] [idle_seconds]
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR [runs] [idle_seconds]}" && pwd)
runs=${2:-5}
idle=${3:-10}
figures=$build/benchmarks/kalotta_start_figures
export GAME=$build/kalotta
[ -x "$figures" ] && [ -x "$GAME" ] || { echo "build kalotta and kalotta_start_figures first" >&2; exit 2; }
# The tests' private X server with weston on it, a scratch home and a network namespace.
. "$(cd "$(dirname "$0")" && pwd)/../tests/xvfb/game_lib.sh"
. "$(cd "$(dirname "$0")" && pwd)/../tests/xvfb/wayland_lib.sh"
# An output of exactly the window's size: weston places the window at its top-left corner.
# The pixel watched is on the frame's left band, away from the pointer that weston draws.
start_weston 993 981
prepare_game # WAYLAND_DISPLAY, set by start_weston, is preferred by the game over DISPLAY
[ "${VIA_SDL:-}" = 1 ] && export SDL_VIDEODRIVER=wayland

# A first start that is not counted: the compositor's shell may still be coming up.
"$figures" 3 500 00bb00 1 -- "$WORK/game/kalotta" >/dev/null 2>&1 || true
for i in $(seq "$runs"); do
  "$figures" 3 500 00bb00 "$idle" -- "$WORK/game/kalotta" | tee -a "$WORK/figures"
  sleep 0.5
done
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
echo "median first frame: $(awk '{print $2}' "$WORK/figures" | median) ms"
echo "median resident memory: $(awk '{print $4}' "$WORK/figures" | median) kB"
echo "median idle CPU: $(awk '{print $6}' "$WORK/figures" | median) %"
