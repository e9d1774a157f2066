#!/usr/bin/env bash
# One instance per desktop session: a start on another display runs a game of its own; a start
# on the same display, even from a sandbox without the first one's network, brings the first
# window back and ends.
. "$(dirname "$0")/game_lib.sh"
export XDG_RUNTIME_DIR=$WORK/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_x 1920 1080 wm
first_display=$DISPLAY
prepare_game
start_game
first=$GAME_PID
id=$(wait_window "$MAIN_NAME") || fail "no main window on the first display"

# Another display, the same user and runtime folder: a game of its own.
start_x 1920 1080
start_game
other=$GAME_PID
wait_window "$MAIN_NAME" >/dev/null || fail "no main window on the second display: $(cat "$WORK/game.out")"
kill -0 "$other" || fail "the game on the second display ended"

# The first display again, from a network namespace of its own where one can be made.
export DISPLAY=$first_display
wait_drawn "$id"
xdotool windowminimize --sync "$id"
sandbox=()
unshare -n true 2>/dev/null && sandbox=(unshare -n)
"${sandbox[@]}" "$WORK/game/kalotta" >"$WORK/third.out" 2>&1 &
third=$!
PIDS+=($third)
wait_exit "$third" 5 || fail "the second start on the first display did not end"
[ "$EXIT_CODE" = 0 ] || fail "the second start on the first display ended with $EXIT_CODE: $(cat "$WORK/third.out")"
wait_window "$MAIN_NAME" 5 >/dev/null || fail "the first window was not brought back"
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ]; }
wait_until 5 active || fail "the first window is not the active one"
kill -0 "$first" || fail "the first game ended"
kill -0 "$other" || fail "the game on the second display ended"
echo "ok"
