#!/usr/bin/env bash
# A window opens borderless at exactly its place and size with its caption; its picture
# reaches the screen; clicks reach the right spot with the right button; a repaint of one
# part reaches the screen; the screen size is the server's.
. "$(dirname "$0")/probe_lib.sh"

caption=$'Sonde Kalotta\u00a0'
start_probe main --caption "$caption" --bounds 123,77,300,200
id=$(wait_caption "$caption") || fail "no window with the caption"
[ "$(xdotool getwindowname "$id")" = "$caption" ] || fail "caption is '$(xdotool getwindowname "$id")'"
geometry "$id"
[ "$WX,$WY,$WW,$WH" = "123,77,300,200" ] || fail "window at $WX,$WY size ${WW}x$WH, expected 123,77 300x200"
grep -q '^screen 1600 900$' "$WORK/main.log" || fail "screen size: $(grep '^screen' "$WORK/main.log")"

wait_pixel $((123 + 150)) $((77 + 5)) 303030 "drag strip"
expect_pixel $((123 + 30)) $((77 + 50)) ff0000 "red button"
expect_pixel $((123 + 100)) $((77 + 60)) 0000ff "blue button"
expect_pixel $((123 + 200)) $((77 + 150)) 808080 "background"
expect_pixel $((123 + 299)) $((77 + 199)) 808080 "last pixel"
expect_pixel $((123 + 300)) $((77 + 200)) 000000 "outside the window"

xdotool mousemove $((123 + 30)) $((77 + 50)) click 1
wait_log main '^click red' || fail "the click did not reach the red button"
grep -q '^MouseDown w=1 x=30 y=50 b=0 shift=0 ' "$WORK/main.log" || fail "press not at client (30, 50), left"
grep -q '^MouseUp w=1 x=30 y=50 b=0 shift=0 ' "$WORK/main.log" || fail "release not at client (30, 50)"
wait_pixel $((123 + 30)) $((77 + 50)) 00ff00 "red button after its click"
expect_pixel $((123 + 100)) $((77 + 60)) 0000ff "blue button, untouched"

xdotool mousemove $((123 + 100)) $((77 + 60)) click 3
wait_log main '^click blue' || fail "the right click did not reach the blue button"
grep -q '^MouseDown w=1 x=100 y=60 b=1 shift=0 ' "$WORK/main.log" || fail "right press not reported as the right button"
xdotool keydown shift mousedown 1 mouseup 1 keyup shift
wait_log main '^MouseDown w=1 x=100 y=60 b=0 shift=1 ' || fail "shift not in the press's state"
grep -q '^MouseUp w=1 x=100 y=60 b=0 shift=1 ' "$WORK/main.log" || fail "release state (shift, no button)"

xdotool mousemove 5 5
wait_log main '^PointerLeft w=1' || fail "leaving the window was not reported"
echo ok
