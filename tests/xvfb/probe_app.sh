#!/usr/bin/env bash
# The window layer's Application and Form on the real backend: a click reaches the control under
# the pointer and repaints it, the strip drags the form, a second start raises the first (with a
# window manager also out of the minimised state), Escape ends the loop.
. "$(dirname "$0")/probe_lib.sh"
APP_PROBE=${APP_PROBE:?set APP_PROBE to the xvfb_app_probe program}
wm=no
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && wm=yes

name="app-probe-$$-$RANDOM"
caption=$'App Probe\u00a0'
"$APP_PROBE" --log "$WORK/app.log" --instance "$name" --caption "$caption" 2>"$WORK/app.err" &
PROBE_PID=$!
PIDS+=($PROBE_PID)
wait_log app '^ready' 10 || fail "no start: $(cat "$WORK/app.err")"
id=$(wait_caption "$caption") || fail "no form with the caption"
geometry "$id"
[ "$WX,$WY,$WW,$WH" = "100,100,300,200" ] || fail "form at $WX,$WY size ${WW}x$WH"
# Both title properties read the caption: the legacy WM_NAME as Latin-1 STRING (0xa0 for the
# no-break space), _NET_WM_NAME as UTF-8.
legacy=$(xprop -id "$id" -f WM_NAME 8x WM_NAME)
[ "$legacy" = "WM_NAME(STRING) = 0x41, 0x70, 0x70, 0x20, 0x50, 0x72, 0x6f, 0x62, 0x65, 0xa0" ] \
  || fail "legacy title: $legacy"
modern=$(xprop -id "$id" -f _NET_WM_NAME 8x _NET_WM_NAME)
[ "$modern" = "_NET_WM_NAME(UTF8_STRING) = 0x41, 0x70, 0x70, 0x20, 0x50, 0x72, 0x6f, 0x62, 0x65, 0xc2, 0xa0" ] \
  || fail "title: $modern"
wait_pixel 130 150 ff0000 "left panel"
expect_pixel 190 150 0000ff "right panel"

xdotool mousemove 190 150 click 1
wait_log app '^click rechts$' || fail "the click did not reach the right panel"
[ "$(count_log app '^click links')" = 0 ] || fail "the click reached the left panel too"
wait_pixel 190 150 00ff00 "right panel after its click"
expect_pixel 130 150 ff0000 "left panel, untouched"

xdotool mousemove 250 110 mousedown 1
wait_log app '^strip pressed' || fail "the press on the strip did not arrive"
for _ in 1 2 3; do xdotool mousemove_relative --sync 10 10; done
xdotool mouseup 1
# First what the program did with the drag, then what the window manager made of it; on a
# loaded machine either can come late, so each is waited for, not timed.
wait_log app '^strip released' 10 || fail "the release on the strip did not arrive"
grep -q '^strip released at 130 130$' "$WORK/app.log" || fail "the drag ended at $(grep '^strip released' "$WORK/app.log")"
at_130() { geometry "$id"; [ "$WX,$WY" = "130,130" ]; }
wait_until 10 at_130 || fail "dragging the strip put the form at $WX,$WY, expected 130,130"

if [ "$wm" = yes ]; then
  xdotool windowactivate --sync "$id"
  xdotool windowminimize --sync "$id"
  wait_log app '^deactivate' 3 || fail "minimising did not deactivate"
fi
"$APP_PROBE" --log "$WORK/second.log" --instance "$name" --caption "$caption" &
second=$!
wait_exit "$second" 10 || fail "the second start did not end"
[ "$EXIT_CODE" = 0 ] || fail "the second start ended with $EXIT_CODE"
grep -q '^second instance: asked ok' "$WORK/second.log" || fail "second start: $(cat "$WORK/second.log")"
if [ "$wm" = yes ]; then
  wait_log app '^restore' 3 || fail "the first was not restored"
  active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ]; }
  wait_until 10 active || fail "the first form is not the active window"
fi
wait_caption "$caption" 3 >/dev/null || fail "the first form is not visible"

xdotool windowfocus --sync "$id"
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ]; }
wait_until 10 focused || fail "the first form did not get the focus"
xdotool key Escape
wait_exit "$PROBE_PID" 3 || fail "Escape did not end the loop"
grep -q '^closed' "$WORK/app.log" || fail "the loop did not end normally"
echo ok
