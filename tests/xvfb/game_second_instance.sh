#!/usr/bin/env bash
# A second start while the game runs minimised: the first window comes back to the front, and
# the second program ends at once with code 0, showing nothing.
. "$(dirname "$0")/game_lib.sh"

start_x 1920 1080 wm
prepare_game
start_game
first=$GAME_PID
id=$(wait_window "$MAIN_NAME") || fail "no main window"
wait_drawn "$id"
xdotool windowminimize --sync "$id"
minimised() { ! xdotool search --onlyvisible --name "$MAIN_NAME" >/dev/null 2>&1; }
wait_until 10 minimised || fail "window not minimised"

start_game
second=$GAME_PID
wait_exit "$second" 5 || fail "the second start did not end"
[ "$EXIT_CODE" = 0 ] || fail "second start ended with $EXIT_CODE"
wait_window "$MAIN_NAME" 5 >/dev/null || fail "the first window was not restored"
[ "$(xdotool search --name "$MAIN_NAME" | wc -l)" = 1 ] || fail "more than one main window"
# The window manager hands the focus to the restored window a moment after it shows.
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ]; }
wait_until 10 is_active ||
  fail "the first window is not the active one ($(xdotool getactivewindow 2>/dev/null), expected $id)"
kill -0 "$first" || fail "the first instance ended"
echo "ok"
