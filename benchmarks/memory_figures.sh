#!/usr/bin/env bash
# Resident memory of the real game under a private Xvfb (not run in CI): VmRSS, RssAnon and
# RssFile from /proc/PID/status at start, with the level-done window up, after the level end
# (its window closed), and after 60 more shots. One line per moment, in kB.
#   benchmarks/memory_figures.sh BUILD_DIR   (holding kalotta and flow_solver)
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
export GAME=$build/kalotta
SOLVER=$build/flow_solver
[ -x "$GAME" ] && [ -x "$SOLVER" ] || { echo "build kalotta and flow_solver first" >&2; exit 2; }
# A private X server, a scratch home and a network namespace of its own (the test helpers').
. "$(cd "$(dirname "$0")" && pwd)/../tests/xvfb/game_lib.sh"
WX0=463 WY0=49 # the main window on a 1920 x 1080 screen

# mem MOMENT: one line of figures of the running game.
mem() {
  awk -v m="$1" '/^VmRSS:/ {r = $2} /^RssAnon:/ {a = $2} /^RssFile:/ {f = $2}
    END {printf "%-22s VmRSS %6d kB  RssAnon %6d kB  RssFile %6d kB\n", m, r, a, f}' "/proc/$GAME_PID/status"
}

click_at() {
  xdotool mousemove $((WX0 + $1)) $((WY0 + $2))
  sleep 0.05
  xdotool mousemove_relative 1 0
  sleep 0.05
  xdotool click 1
}

"$SOLVER" >"$WORK/shots" || fail "the solver found no way through the level"
start_x 1920 1080
prepare_game
start_game
id=$(wait_window "$MAIN_NAME") || fail "no main window: $(cat "$WORK/game.out")"
sleep 2
mem "after start"

click_at $((824 + 69)) $((221 + 17)) # the start button; then the slide-in
sleep 1.6
n=0
while read -r side col _; do
  if [ "$side" = o ]; then top=71; else top=870; fi
  n=$((n + 1))
  shoot "$top" "$col" || fail "launcher $side $col did not arm for shot $n"
done <"$WORK/shots"
done_id=$(wait_window '^Kalotta$' 10) || fail "no level-done window after $n shots"
sleep 1
mem "level-done window up"
xdotool mousemove $((624 + 436 + 19)) $((436 + 19 + 18)) # its close button
sleep 0.05
xdotool click 1
sleep 1
xdotool windowfocus "$id" 2>/dev/null || true # no window manager: give the focus back
sleep 1
mem "after the level end"

click_at $((824 + 69)) $((221 + 17)) # the next level
sleep 1.6
shots=0
tries=0
while [ $shots -lt 60 ] && [ $tries -lt 200 ]; do
  tries=$((tries + 1))
  if [ $((tries % 2)) = 0 ]; then top=71; else top=870; fi
  if shoot "$top" $((tries % 13)) 3; then shots=$((shots + 1)); fi
  kill -0 "$GAME_PID" || fail "the game ended during the shots"
done
[ $shots -eq 60 ] || fail "only $shots shots could be fired"
sleep 2
mem "after 60 more shots"
