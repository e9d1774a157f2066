#!/usr/bin/env bash
# Dragging by the strip: while the left button is held the window follows the pointer, and it
# stays where it was let go. Run with and without a window manager.
. "$(dirname "$0")/probe_lib.sh"

start_probe main --bounds 200,150,300,200
id=$(wait_window '^Probe$') || fail "no window"
xdotool mousemove 250 160 mousedown 1
wait_log main '^MouseDown w=1 x=50 y=10 b=0' || fail "press on the strip not seen"
for _ in 1 2 3 4; do xdotool mousemove_relative --sync 10 5; done
at() { geometry "$id"; [ "$WX,$WY" = "$1" ]; }
wait_until 10 at 240,170 || fail "while held the window is at $WX,$WY, expected 240,170"
xdotool mouseup 1
wait_log main '^bounds 240 170 300 200' || fail "window bounds after the drag: $(grep '^bounds' "$WORK/main.log")"
# Once the move after the release arrives as a move of its own, the drag is over.
xdotool mousemove_relative --sync 30 30
wait_log main '^MouseMove w=1 x=80 y=40 ' || fail "the move after the release did not arrive"
geometry "$id"
[ "$WX,$WY" = "240,170" ] || fail "after the release the window still moved, to $WX,$WY"

# A press below the strip does not move it.
xdotool mousemove 400 300 mousedown 1 mousemove_relative --sync 20 20 mouseup 1
wait_log main '^MouseUp w=1 x=180 y=150 ' || fail "the release below the strip did not arrive"
geometry "$id"
[ "$WX,$WY" = "240,170" ] || fail "a press outside the strip moved the window to $WX,$WY"
echo ok
