#!/usr/bin/env bash
# A colour-keyed shape: the key-coloured corners are see-through and click-through, the rest of
# the window shows and takes clicks.
. "$(dirname "$0")/probe_lib.sh"

start_probe main --shape --bounds 100,100,300,200
id=$(wait_window '^Probe$') || fail "no window"
geometry "$id"
[ "$WX,$WY,$WW,$WH" = "100,100,300,200" ] || fail "shaped window at $WX,$WY size ${WW}x$WH"
wait_pixel 250 105 303030 "strip of the shaped window"
for p in "102 102" "397 102" "102 297" "397 297"; do
  got=$(pixel $p)
  [ "$got" = 000000 ] || fail "corner pixel ($p) is $got, expected the black root behind it"
done
expect_pixel 111 135 808080 "just inside the corner"
xdotool mousemove 102 297 click 1
xdotool mousemove 112 290 click 1
wait_log main '^MouseDown w=1 x=12 y=190' || fail "a click beside the corner did not reach the window"
# That click came after the one on the corner: had the corner's reached the window, it would be in.
[ "$(count_log main '^MouseDown')" = 1 ] || fail "a click on a see-through corner reached the window"
echo ok
