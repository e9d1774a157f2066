#!/usr/bin/env bash
# A level left by Escape, or by a stop signal, in the real window comes back at the next start:
# first under the pause, its board hidden behind the pause's ground; after a key as it was left,
# pixel for pixel; the file that kept it beside the settings is ours.
. "$(dirname "$0")/game_lib.sh"

start_x 1920 1080
prepare_game
start_game
WID=$(wait_window "$MAIN_NAME") || fail "no main window: $(cat "$WORK/game.out")"
wait_until 10 focused || fail "the main window did not get the focus"
wait_drawn "$WID"
WX0=$WX WY0=$WY

xdotool key F2
wait_free 6 || fail "the level's launchers did not arm"
shoot 71 6 || fail "the shot from above did not go"
wait_free 8 || fail "the game was not free after the shot"
board() { import -window root -crop "793x708+$((WX0 + 13))+$((WY0 + 162))" -depth 8 rgb:- 2>/dev/null | md5sum; }
points() { import -window root -crop "180x34+$((WX0 + 806))+$((WY0 + 386))" -depth 8 rgb:- 2>/dev/null | md5sum; }
before_board=$(board)
before_points=$(points)
quit
head -1 "$WORK/game/ktspiel" | grep -qx 'kalotta-level 1' || fail "no level kept: $(head -c 200 "$WORK/game/ktspiel" 2>&1)"

# resumed WHAT: the next start shows the kept level under the pause; a key uncovers the board left.
resumed() {
  start_game
  WID=$(wait_window "$MAIN_NAME") || fail "no main window after $1: $(cat "$WORK/game.out")"
  wait_until 10 focused || fail "the main window did not get the focus after $1"
  geometry "$WID"
  WX0=$WX WY0=$WY
  # The pause's ground over the board, near its top left corner (the word is in its middle).
  paused() { pixel_is $((WX0 + 13 + 20)) $((WY0 + 162 + 20)) 404040; }
  wait_until 10 paused || fail "after $1 the kept level did not come under the pause (board corner $(pixel $((WX0 + 33)) $((WY0 + 182))))"
  xdotool key x
  wait_drawn "$WID"
  same_board() { [ "$(board)" = "$before_board" ]; }
  wait_until 10 same_board || fail "after $1 the board is not the one left"
  [ "$(points)" = "$before_points" ] || fail "after $1 the points are not those left"
}
resumed Escape

# A stop signal (the session's end) keeps it as well. (A Windows program gets none: under Wine
# the signal ends Wine's process, not the game's own way.)
if [ -z "${KALOTTA_WINE_TESTS:-}" ]; then
  kill -TERM "$GAME_PID"
  wait_exit "$GAME_PID" 10 || fail "SIGTERM did not end the game"
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after SIGTERM: the game did not end its own way"
  head -1 "$WORK/game/ktspiel" | grep -qx 'kalotta-level 1' || fail "no level kept at SIGTERM"
  resumed SIGTERM
fi
quit
head -1 "$WORK/game/ktspiel" | grep -qx 'kalotta-level 1' || fail "the level was not kept the last time"
echo ok
