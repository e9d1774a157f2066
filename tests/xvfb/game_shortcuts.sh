#!/usr/bin/env bash
# The keys players look for, in the real window under a window manager: Return, keypad Enter,
# Space and Escape close the info-error window (the game goes on after Escape); B and the results
# button open the results window, Escape and Return close it; P and Pause grey
# the window until a key or a click; the click that brings the game back from another program
# only uncovers it (no shot), the next one fires; Ctrl+Minus and Ctrl+0 zoom the window.
. "$(dirname "$0")/game_lib.sh"
PROBE=${PROBE:?set PROBE to the xvfb_probe program}

start_x 1920 1080 wm
prepare_game
rm -f "$WORK/game/KT_INFO.pdf" # so that the info document cannot be opened
start_game
WID=$(wait_window "$MAIN_NAME") || fail "no main window: $(cat "$WORK/game.out")"
wait_until 10 focused || fail "the main window did not get the focus"
wait_drawn "$WID"
WX0=$WX WY0=$WY

# The info-error window comes with F1 and goes with each key.
info_up() { xdotool search --onlyvisible --name '^Kalotta$' >/dev/null 2>&1; }
info_gone() { ! info_up; }
for key in Return KP_Enter space Escape; do
  wait_until 10 focused || fail "the main window did not get the focus back before $key"
  xdotool key F1
  wait_until 10 info_up || fail "F1 brought no info-error window (before $key)"
  err=$(xdotool search --onlyvisible --name '^Kalotta$' | head -1)
  wait_until 5 eval '[ "$(xdotool getwindowfocus 2>/dev/null)" = "$err" ] || { xdotool windowfocus "$err" 2>/dev/null; false; }' ||
    fail "the info-error window did not get the focus"
  xdotool key "$key"
  wait_until 10 info_gone || fail "$key did not close the info-error window"
  kill -0 "$GAME_PID" 2>/dev/null || fail "$key on the info-error window ended the game"
  wait_until 10 focused || true
  wait_drawn "$WID"
done

# The results window: by key B (closed by Escape, the game goes on), and by the results button
# between the start button and "Punkte:" (closed by Return). Its frame's light green corner
# stands where it is centred over the board: 12 + (793 - 780) / 2, 162 + (708 - 600) / 2.
results_up() { pixel_is $((WX0 + 18)) $((WY0 + 216)) 00cc00; }
results_gone() { ! results_up; }
xdotool key b
wait_until 10 results_up || fail "B brought no results window"
res=$(xdotool search --onlyvisible --name '^Kalotta$' | head -1)
wait_until 5 eval '[ "$(xdotool getwindowfocus 2>/dev/null)" = "$res" ] || { xdotool windowfocus "$res" 2>/dev/null; false; }' ||
  fail "the results window did not get the focus"
xdotool key Escape
wait_until 10 results_gone || fail "Escape did not close the results window"
kill -0 "$GAME_PID" 2>/dev/null || fail "Escape on the results window ended the game"
wait_until 10 focused || true
wait_drawn "$WID"
xdotool mousemove $((WX0 + 893)) $((WY0 + 301)) mousemove_relative 1 0 click 1
wait_until 10 results_up || fail "the results button brought no results window"
res=$(xdotool search --onlyvisible --name '^Kalotta$' | head -1)
wait_until 5 eval '[ "$(xdotool getwindowfocus 2>/dev/null)" = "$res" ] || { xdotool windowfocus "$res" 2>/dev/null; false; }' ||
  fail "the results window did not get the focus"
xdotool key Return
wait_until 10 results_gone || fail "Return did not close the results window"
wait_until 10 focused || true
wait_drawn "$WID"

# P greys the window; any key goes on. Pause greys it; a click goes on.
grey() { ! pixel_is "$WX0" "$WY0" 00bb00; }
xdotool key p
wait_until 10 grey || fail "P did not lay the grey cover"
xdotool key Right
wait_drawn "$WID"
xdotool key Pause
wait_until 10 grey || fail "Pause did not lay the grey cover"
xdotool mousemove $((WX0 + 400)) $((WY0 + 500)) click 1
wait_drawn "$WID"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended in the pause"

# A level, then away to another program: the window greys.
points() { import -window root -crop "180x34+$((WX0 + 806))+$((WY0 + 386))" -depth 8 rgb:- 2>/dev/null | md5sum; }
xdotool key F2
col=6
x=$((WX0 + 13 + 61 * col + 30))
xdotool mousemove "$x" $((WY0 + 71 + 45)) mousemove_relative -- 1 0
wait_until 20 armed $((x + 1)) 71 || fail "the launcher did not arm after the slide-in"
before=$(points)
"$PROBE" --log "$WORK/other.log" --caption Other --bounds 1500,50,300,200 2>"$WORK/other.err" &
PIDS+=($!)
other=$(wait_window '^Other$') || fail "no other program's window"
xdotool windowactivate --sync "$other" 2>/dev/null || xdotool windowfocus --sync "$other"
wait_until 10 grey || fail "the window did not grey when another program got the focus"
# The click on the launcher brings the game back and does nothing else.
xdotool mousemove "$x" $((WY0 + 71 + 45)) mousemove_relative -- 1 0 click 1
wait_drawn "$WID"
# The game has handled that click once the pointer's next motion, onto the launcher beside, lights
# that one. Had the click fired, the launcher beside would light only after the shot, whose
# points are on the screen by then.
wait_free $((col + 1)) || fail "the launcher beside did not light after the activation"
[ "$(points)" = "$before" ] || fail "the activating click fired the launcher"
# The next click fires.
xdotool click 1
changed() { [ "$(points)" != "$before" ]; }
wait_until 10 changed || fail "the click after the activation did not fire"

# Ctrl+Minus draws the window at the next smaller step (90 %), Ctrl+0 at 100 % again; each is
# kept in the settings.
size_is() { geometry "$WID" && [ "${WW}x$WH" = "$1" ]; }
xdotool key ctrl+minus
wait_until 10 size_is 894x883 || fail "Ctrl+Minus: the window is ${WW}x$WH"
wait_until 10 grep -q "^Zoom=90" "$WORK/game/ktmrk" || fail "Ctrl+Minus saved no Zoom=90"
wait_until 10 main_drawn "$WID" || fail "the window at 90 % was not drawn"
xdotool key ctrl+0
wait_until 10 size_is 993x981 || fail "Ctrl+0: the window is ${WW}x$WH"
wait_until 10 grep -q "^Zoom=100" "$WORK/game/ktmrk" || fail "Ctrl+0 saved no Zoom=100"
wait_drawn "$WID"
quit
echo ok
