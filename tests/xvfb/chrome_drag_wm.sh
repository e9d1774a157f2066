#!/usr/bin/env bash
# Under a window manager the main window is moved by the manager itself: a press on the title
# strip hands it the move, and the window follows the pointer until the release.
. "$(dirname "$0")/game_lib.sh"

start_x 1920 1080 wm
prepare_game
start_game
id=$(wait_window "$MAIN_NAME") || fail "no main window"
sleep 0.5
geometry "$id"
X0=$WX Y0=$WY
# The title strip (289, 18, 265 x 38).
xdotool mousemove $((X0 + 420)) $((Y0 + 37))
sleep 0.1
xdotool mousemove_relative 1 0
sleep 0.1
xdotool mousedown 1
for _ in 1 2 3 4 5; do
  xdotool mousemove_relative 10 6
  sleep 0.05
done
xdotool mouseup 1
for _ in $(seq 40); do
  geometry "$id"
  [ "$WX,$WY" = "$((X0 + 50)),$((Y0 + 30))" ] && break
  sleep 0.05
done
[ "$WX,$WY" = "$((X0 + 50)),$((Y0 + 30))" ] || fail "the window moved from $X0,$Y0 to $WX,$WY, not by 50,30"
# Released, it stays.
xdotool mousemove_relative 30 30
sleep 0.3
geometry "$id"
[ "$WX,$WY" = "$((X0 + 50)),$((Y0 + 30))" ] || fail "after the release the window moved on to $WX,$WY"
kill -0 "$GAME_PID" || fail "the game ended"
echo "ok"
