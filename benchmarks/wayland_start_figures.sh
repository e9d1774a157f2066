#!/usr/bin/env bash
# Start-up figures of the real game on a Wayland compositor (weston drawing into a private
# Xvfb): median of several runs of time to the first frame, resident memory after start and
# CPU share while idle, as benchmarks/start_figures.sh measures them on X11.
#   benchmarks/wayland_start_figures.sh BUILD_DIR [runs] [idle_seconds]
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR [runs] [idle_seconds]}
runs=${2:-5}
idle=${3:-10}
tool=$build/benchmarks/kalotta_start_figures
game=$build/kalotta
[ -x "$tool" ] && [ -x "$game" ] || { echo "build kalotta and kalotta_start_figures first" >&2; exit 2; }
command -v weston >/dev/null || { echo "weston is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'kill $weston $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 9 -screen 0 1100x1000x24 -nolisten tcp 9>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(head -1 "$work/display")
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
# An output of exactly the window's size: weston places the window at its top-left corner.
# The pixel watched is on the frame's left band, away from the pointer that weston draws.
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff000000\n[input-method]\npath=/bin/true\n' >"$work/weston.ini"
weston --backend=x11-backend.so --socket=wayland-figures --width=993 --height=981 \
  --config="$work/weston.ini" >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/wayland-figures" ] && break; sleep 0.05; done
mkdir -p "$work/game" "$work/home"
cp "$game" "$work/game/kalotta"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config SDL_AUDIODRIVER=dummy
export WAYLAND_DISPLAY=wayland-figures # preferred by the game over DISPLAY

# A first start that is not counted: the compositor's shell may still be coming up.
"$tool" 3 500 00bb00 1 -- "$work/game/kalotta" >/dev/null 2>&1 || true
for i in $(seq "$runs"); do
  "$tool" 3 500 00bb00 "$idle" -- "$work/game/kalotta" | tee -a "$work/figures"
  sleep 0.5
done
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
echo "median first frame: $(awk '{print $2}' "$work/figures" | median) ms"
echo "median resident memory: $(awk '{print $4}' "$work/figures" | median) kB"
echo "median idle CPU: $(awk '{print $6}' "$work/figures" | median) %"
