#!/usr/bin/env bash
# Resident memory over a long play on Wayland (weston drawing into a private Xvfb) beside the
# same play on X11 in the same run: the game plays on by itself (tests/xvfb/autoplay_lib.sh:
# levels to their end with the solver's shots, levels against the clock to their time-up,
# info-error windows, the pointer moving) for the given seconds on each at once, and VmRSS is
# taken at the start of play, after the first round (every window shown once) and at the end.
#   benchmarks/wayland_play_memory.sh BUILD_DIR [seconds]   (default 3600)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != --one ]; then
  build=$(cd "${1:?usage: $0 BUILD_DIR [seconds]}" && pwd)
  seconds=${2:-3600}
  [ -x "$build/kalotta" ] && [ -x "$build/flow_solver" ] || { echo "build kalotta and flow_solver first" >&2; exit 2; }
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
  bash "$0" --one wayland "$build" "$seconds" >"$out/wayland" 2>"$out/wayland.err" &
  w=$!
  bash "$0" --one x11 "$build" "$seconds" >"$out/x11" 2>"$out/x11.err" &
  x=$!
  rc=0
  wait "$w" || rc=1
  wait "$x" || rc=1
  for side in wayland x11; do
    cat "$out/$side"
    [ ! -s "$out/$side.err" ] || sed "s/^/$side: /" "$out/$side.err" >&2
  done
  exit "$rc"
fi

mode=$2 build=$3 seconds=$4
export GAME=$build/kalotta SOLVER=$build/flow_solver
. "$here/../tests/xvfb/game_lib.sh"
prepare_game
printf 'Zeit=1\r\n' >"$WORK/game/ktmrk"
rm -f "$WORK/game/KT_INFO.pdf"
if [ "$mode" = wayland ]; then
  . "$here/../tests/xvfb/wayland_lib.sh"
  start_weston 1300 1150
  start_wayland_game
  wait_corner || fail "no main window on Wayland: $(tail -5 "$WORK/game.out")"
  wait_placed
else
  start_x 1920 1080
  start_game
  id=$(wait_window "$MAIN_NAME") || fail "no main window on X11: $(cat "$WORK/game.out")"
  wait_drawn "$id"
  CX=$WX CY=$WY WID=$id AUTOPLAY_FOCUS="wait_until 10 focused"
fi
WX0=$CX WY0=$CY
. "$here/../tests/xvfb/autoplay_lib.sh"

# round: the clock's time-up on level 1, then an info-error window and the current level solved.
round() {
  [ "$LEVEL" = 1 ] && timed_out_level
  info_error
  solved_level
}
began=$(date +%s)
start=$(rss "$GAME_PID")
round
warm=$(rss "$GAME_PID")
while [ $(($(date +%s) - began)) -lt "$seconds" ]; do
  round
  kill -0 "$GAME_PID" || fail "the game ended: $(tail -3 "$WORK/game.out")"
done
end=$(rss "$GAME_PID")
echo "$mode: VmRSS $start kB at the start of play, $warm kB after the first round, $end kB after $(($(date +%s) - began)) s; $(played)"
