#!/usr/bin/env bash
# The game on a 1920 x 1080 screen: the main window stands at (463, 49), 993 x 981, with its
# two-band frame; a screenshot of the idle window is kept in the build folder.
. "$(dirname "$0")/game_lib.sh"
# The picture of the idle window goes beside the program, in the build folder.
SHOT=${SHOT:-$(dirname "$GAME")/screenshot-idle.png}

start_x 1920 1080
prepare_game
start_game
id=$(wait_window "$MAIN_NAME") || fail "no main window"
wait_drawn "$id"
[ "$WX,$WY,$WW,$WH" = "463,49,993,981" ] || fail "main window at $WX,$WY size ${WW}x$WH"

# Frame: light outside at top and left, shadow at bottom and right; inner band swapped.
expect_pixel 463 49 00bb00 "outer corner"
expect_pixel $((463 + 5)) $((49 + 500)) 00bb00 "outer left band"
expect_pixel $((463 + 992)) $((49 + 980)) 004400 "outer bottom-right corner"
expect_pixel $((463 + 992 - 5)) $((49 + 500)) 004400 "outer right band"
expect_pixel $((463 + 6)) $((49 + 6)) 004400 "inner band top-left"
expect_pixel $((463 + 11)) $((49 + 500)) 004400 "inner left band"
expect_pixel $((463 + 992 - 6)) $((49 + 980 - 6)) 00bb00 "inner band bottom-right"
expect_pixel $((463 + 992 - 11)) $((49 + 500)) 00bb00 "inner right band"
# Just inside the frame: the window's own background.
expect_pixel $((463 + 12)) $((49 + 40)) 006633 "background"

if [ -n "$SHOT" ]; then
  import -window root -crop "993x981+463+49" +repage "$SHOT"
fi
kill -0 "$GAME_PID" || fail "the game ended by itself"
echo "ok"
