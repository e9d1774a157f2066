#!/usr/bin/env bash
# Pointer shapes over the window: a 32 x 32 colour image with its hot spot, the hidden pointer,
# and back to the system arrow.
. "$(dirname "$0")/probe_lib.sh"
[ -n "${CURSOR_SHOT:-}" ] || { echo "SKIP: built without Xfixes, the pointer cannot be read back" >&2; exit 77; }

start_probe main --bounds 50,50,300,200
id=$(wait_window '^Probe$') || fail "no window"
xdotool windowfocus --sync "$id"
xdotool mousemove 200 150
wait_log main '^MouseMove' || fail "pointer not over the window"

# shape_is TEST: reads the pointer shown now (into w h hx hy opaque hot) until TEST holds.
shape_is() { read -r w h hx hy opaque hot <<<"$("$CURSOR_SHOT")"; eval "$1"; }
xdotool key c
wait_log main '^shape red' || fail "no shape asked"
wait_until 10 shape_is '[ "$w,$h,$hx,$hy" = "32,32,5,7" ]' || true
[ "$w,$h,$hx,$hy" = "32,32,5,7" ] || fail "shape ${w}x$h hot spot ($hx, $hy), expected 32x32 (5, 7)"
[ "$opaque" = 64 ] || fail "$opaque visible pixels, expected the 8 x 8 square"
[ "$hot" = ffff0000 ] || fail "hot spot pixel $hot, expected opaque red"

xdotool key h
wait_log main '^shape hidden' || fail "no hiding asked"
wait_until 10 shape_is '[ "$opaque" = 0 ]' || true
[ "$opaque" = 0 ] || fail "the hidden pointer still shows $opaque pixels"

xdotool key n
wait_log main '^shape arrow' || fail "no arrow asked"
wait_until 10 shape_is '[ "$opaque" -gt 0 ]' || true
[ "$opaque" -gt 0 ] || fail "no pointer visible after the arrow came back"
[ "$w,$h,$hx,$hy" != "32,32,5,7" ] || fail "the red shape is still shown"
echo ok
