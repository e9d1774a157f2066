#!/usr/bin/env bash
# Under a window manager the main window is moved by the manager itself: a press on the title
# strip hands it the move, and the window follows the pointer until the release. So is a
# message window (the info-error window: the info document is missing) by its title.
. "$(dirname "$0")/game_lib.sh"

start_x 1920 1080 wm
prepare_game
rm -f "$WORK/game/KT_INFO.pdf"
start_game
id=$(wait_window "$MAIN_NAME") || fail "no main window"
wait_drawn "$id"
X0=$WX Y0=$WY
# The title strip (289, 18, 265 x 38), held: the manager moves the window from where it was
# pressed. A move that came before the manager took over is made again.
main_at() { geometry "$id"; }
drag_by_50_30 $((X0 + 420)) $((Y0 + 37)) main_at WX WY 10 "the window"
# Released, it stays: the pointer moves on to the start button (824, 221, 139 x 35) and clicks
# it; once the game has taken that click, the manager has long had the moves before it.
xdotool mousemove_relative 30 30 mousemove $((WX + 824 + 69)) $((WY + 221 + 17)) mousemove_relative 1 0 click 1
not_bare() { [ "$(pixel $((WX + 13 + 30)) $((WY + 162 + 29)))" != 141420 ]; }
wait_until 10 not_bare || fail "the start button did not start a level after the move"
geometry "$id"
[ "$WX,$WY" = "$((X0 + 50)),$((Y0 + 30))" ] || fail "after the release the window moved on to $WX,$WY"

# The info button (at 833, 37): the info-error window comes; its title "Kalotta" (about 315, 72
# of it) held, the manager moves it.
MX=$WX MY=$WY
xdotool mousemove $((MX + 833)) $((MY + 37)) mousemove_relative 1 0 click 1
msg=$(wait_window '^Kalotta$' 10) || fail "no info-error window"
geometry "$msg"
E0=$WX F0=$WY
message_at() { geometry "$msg"; }
drag_by_50_30 $((E0 + 315)) $((F0 + 72)) message_at WX WY 10 "the info-error window"
kill -0 "$GAME_PID" || fail "the game ended"
echo "ok"
