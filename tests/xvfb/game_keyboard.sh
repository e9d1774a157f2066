#!/usr/bin/env bash
# A few shots by keyboard alone in the real window: the frame of the launcher cursor, F2 for the
# start button, the arrows to move, Space from above and from below, each shot seen in the
# points, and Escape to end.
. "$(dirname "$0")/game_lib.sh"
WX0=463 WY0=49 # where the main window stands on a 1920 x 1080 screen

start_x 1920 1080
prepare_game
start_game
id=$(wait_window "$MAIN_NAME") || fail "no main window: $(cat "$WORK/game.out")"
xdotool windowfocus --sync "$id"

# wait_at X Y RRGGBB WHAT [seconds]: wait_pixel in client coordinates of the main window.
wait_at() { wait_pixel $((WX0 + $1)) $((WY0 + $2)) "$3" "$4" "${5:-10}"; }
# The points value, as a picture of its place.
points() { import -window root -crop "180x34+$((WX0 + 806))+$((WY0 + 386))" -depth 8 rgb:- 2>/dev/null | md5sum; }
points_differ() { [ "$(points)" != "$1" ]; }
wait_points_change() { wait_until 10 points_differ "$1" || fail "the points did not change after $2"; }

frame=daf138 armed=5d802d
# The cursor starts on the launcher above the first column: its frame's top edge.
wait_at $((13 + 30)) 71 $frame "frame over the first launcher"

# F2: the start button; once the feed rows are in, the selected launcher arms.
xdotool key F2
wait_at $((13 + 30)) $((71 + 10)) $armed "first launcher armed after the slide-in"

# Three to the right: the frame and the armed look go along.
xdotool key Right Right Right
wait_at $((13 + 61 * 3 + 30)) 71 $frame "frame over the fourth launcher"
wait_at $((13 + 61 * 3 + 30)) $((71 + 10)) $armed "fourth launcher armed"
[ "$(pixel $((WX0 + 13 + 30)) $((WY0 + 71 + 10)))" != $armed ] || fail "the first launcher is still armed"

before=$(points)
xdotool key space
wait_points_change "$before" "the shot from above"
wait_at $((13 + 61 * 3 + 30)) $((71 + 10)) $armed "fourth launcher armed again after its shot"

# Down to the launcher below the same column, and a shot from there.
xdotool key Down
wait_at $((13 + 61 * 3 + 30)) $((870 + 10)) $armed "launcher below armed"
before=$(points)
xdotool key Return
wait_points_change "$before" "the shot from below"
wait_at $((13 + 61 * 3 + 30)) $((870 + 10)) $armed "launcher below armed again after its shot"

xdotool key Escape
wait_exit "$GAME_PID" 10 || fail "Escape did not end the game"
echo ok
