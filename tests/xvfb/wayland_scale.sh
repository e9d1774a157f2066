#!/usr/bin/env bash
# The game on a Wayland output of scale 2: drawn at the screen's resolution pixel for pixel,
# clicks reach their controls; where the doubled window would not fit, it comes at about its
# own size in screen pixels instead of the start-up error window.
. "$(dirname "$0")/game_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

start_weston 1050 1000 2
prepare_game
start_wayland_game
wait_corner || fail "no main window on the output of scale 2: $(tail -5 "$WORK/game.out")"
# The frame's outer band (6 wide) is 12 screen pixels, its corner pixel a 2 x 2 block.
expect_pixel "$CX" "$CY" 00bb00 "outer corner"
expect_pixel $((CX + 1)) $((CY + 1)) 00bb00 "outer corner's second pixel"
expect_pixel $((CX + 11)) $((CY + 11)) 00bb00 "last pixel of the outer band"
expect_pixel $((CX + 12)) $((CY + 12)) 004400 "first pixel of the inner band"
expect_pixel $((CX + 1985)) $((CY + 1961)) 004400 "bottom-right corner"
# The start button (824, 221, 139 x 35), at twice its place: the feed rows slide in.
xdotool mousemove $((CX + 2 * (824 + 69))) $((CY + 2 * (221 + 17))) mousemove_relative 1 0 click 1
not_bare() { [ "$(pixel $((CX + 2 * (13 + 30))) $((CY + 2 * (162 + 29))))" != 141420 ]; }
wait_until 20 not_bare || fail "no ball in the top feed row after the start"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
# The level it was ended in would come back at the next start: that one starts afresh.
rm -f "$WORK/game/ktspiel"

# An output of 800 x 700 units at scale 2 cannot hold the doubled window; 100 % of the screen's
# pixels it can: the main window comes, 993 x 981 screen pixels.
kill "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null || true
rm -rf "$XDG_RUNTIME_DIR"
start_weston 800 700 2
start_wayland_game
wait_corner || fail "no main window on the small output of scale 2: $(tail -5 "$WORK/game.out")"
# 497 x 491 of the compositor's units: 994 x 982 screen pixels.
right_edge() { [ "$(pixel $((CX + 994)) $((CY + 490)))" = 000000 ] && [ "$(pixel $((CX + 990)) $((CY + 490)))" != 000000 ]; }
wait_until 10 right_edge || fail "the window's right edge is not at 994 screen pixels"
kill -0 "$GAME_PID" || fail "the game ended"
echo "ok"
