#!/usr/bin/env bash
# The time-up window closed by a key: a level against the shortest limit (120 s) runs out, the
# time-up window comes over the board, and Space closes it as its button does; the game goes on
# with an idle board.
. "$(dirname "$0")/game_lib.sh"

start_x 1920 1080
prepare_game
printf 'Zeit=1\r\n' >"$WORK/game/ktmrk"
start_game
WID=$(wait_window "$MAIN_NAME") || fail "no main window: $(cat "$WORK/game.out")"
wait_until 10 focused || fail "the main window did not get the focus"
wait_drawn "$WID"
xdotool key F2
# The limit's 120 s and the expiry's steps.
up_id=$(wait_window '^Kalotta$' 150) || fail "no time-up window after the limit"
up_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$up_id" ] || { xdotool windowfocus "$up_id" 2>/dev/null; false; }; }
wait_until 10 up_focused || fail "the time-up window did not get the focus"
xdotool key space
up_gone() { [ -z "$(xdotool search --onlyvisible --name '^Kalotta$' 2>/dev/null || true)" ]; }
wait_until 10 up_gone || fail "Space did not close the time-up window"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
wait_until 10 focused || true
wait_drawn "$WID"
quit
echo ok
