#!/usr/bin/env bash
# Start-up figures of the real game under Xvfb: median of several runs of time to the mapped
# window and to the first frame, resident memory after start and CPU share while idle. Runs
# inside a D-Bus session of its own when dbus-run-session is there, as on a desktop (without
# one, SDL's start launches a bus daemon each time, which is no cost of the game's).
# Pinned with taskset when it is there: the X server to one core, the game (with the tool
# that watches it) to another, so that neither waits for the other; the cores are SERVER_CPU
# and GAME_CPU, by default the two least busy ones when the run starts.
#   benchmarks/start_figures.sh BUILD_DIR [runs] [idle_seconds] [COLOUR -- COMMAND...]
# With a command: that program is started instead of the game, its first frame the moment the
# window's top-left corner turns COLOUR (a floor for the game's own figures).
set -euo pipefail
# In a network namespace of its own where the system allows one: the game's single-instance
# guard is an abstract socket, so a game the user runs is neither seen nor disturbed.
if [ -z "${KALOTTA_TEST_NETNS:-}" ] && unshare -n true 2>/dev/null; then
  export KALOTTA_TEST_NETNS=1
  exec unshare -n bash "$0" "$@"
fi
build=${1:?usage: $0 BUILD_DIR [runs] [idle_seconds] [COLOUR -- COMMAND...]}
runs=${2:-5}
idle=${3:-10}
colour=${4:-00bb00}
tool=$build/benchmarks/kalotta_start_figures
game=$build/kalotta
[ -x "$tool" ] && [ -x "$game" ] || { echo "build kalotta and kalotta_start_figures first" >&2; exit 2; }
shift $(($# < 4 ? $# : 4))
[ "${1:-}" = -- ] && shift

work=$(mktemp -d)
. "$(dirname "$0")/../scripts/xvfb_lib.sh"
trap 'kill "${XVFB_PIDS[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
start_xvfb 1920x1080
game_pin=()
if command -v taskset >/dev/null; then
  if [ -z "${SERVER_CPU:-}" ] || [ -z "${GAME_CPU:-}" ]; then
    . "$(dirname "$0")/quiet_cores.sh"
    quiet=($(quiet_cores 2))
  fi
  taskset -pc "${SERVER_CPU:-${quiet[1]:-${quiet[0]}}}" "${XVFB_PIDS[0]}" >/dev/null
  game_pin=(taskset -c "${GAME_CPU:-${quiet[0]}}")
fi
mkdir -p "$work/game" "$work/home"
cp "$game" "$work/game/kalotta"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config SDL_AUDIODRIVER=dummy
[ $# -gt 0 ] || set -- "$work/game/kalotta"

# The frame's outer corner of the window centred on 1920 x 1080 turns light green.
session=()
command -v dbus-run-session >/dev/null && session=(dbus-run-session --)
for i in $(seq "$runs"); do
  "${session[@]}" "${game_pin[@]}" "$tool" 463 49 "$colour" "$idle" -- "$@" | tee -a "$work/figures"
done
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
echo "median mapped window: $(awk '{print $8}' "$work/figures" | median) ms"
echo "median first frame: $(awk '{print $2}' "$work/figures" | median) ms"
echo "median resident memory: $(awk '{print $4}' "$work/figures" | median) kB"
echo "median idle CPU: $(awk '{print $6}' "$work/figures" | median) %"
