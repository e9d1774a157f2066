#!/usr/bin/env bash
# The help window on a desktop without a program for PDF files: F1 brings it over the board on
# its even ground, Escape closes it and leaves the game running; its button then hands the
# document to the opener, which fails at once, and the info-error window comes in its place,
# with our note in the hint line's place once that window is closed.
. "$(dirname "$0")/game_lib.sh"

start_x 1920 1080
prepare_game
printf 'Zeit=1\r\n' >"$WORK/game/ktmrk"
# The opener of a desktop that has no program for the document: it says so and fails.
mkdir -p "$WORK/bin"
cat >"$WORK/bin/xdg-open" <<SH
#!/bin/sh
printf '%s\n' "\$1" >"$WORK/opened"
echo "xdg-open: no method available for opening '\$1'" >&2
exit 3
SH
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"
[ -f "$WORK/game/KT_INFO.pdf" ] || printf '%%PDF-1.4\n' >"$WORK/game/KT_INFO.pdf"
start_game
WID=$(wait_window "$MAIN_NAME") || fail "no main window: $(cat "$WORK/game.out")"
wait_until 10 focused || fail "the main window did not get the focus"
wait_drawn "$WID"
MX=$WX MY=$WY

# help_up: the help window is on the screen and painted (its frame's light corner, its ground
# beside the text); sets HID and its place.
help_painted() {
  visible_window '^Kalotta$' || return 1
  HID=$WINDOW_ID
  geometry "$HID"
  pixel_is "$WX" "$WY" 00cc00 && pixel_is $((WX + 20)) $((WY + 300)) f4f4e8
}
no_message() { ! visible_window '^Kalotta$'; }

xdotool key F1
wait_until 20 help_painted || fail "no help window after F1 (corner $(pixel "$WX" "$WY"))"
[ "$WW" = 760 ] || fail "the help window is $WW wide"
# Over the board: inside the main window, below its title row.
[ "$WX" -gt "$MX" ] && [ "$WY" -gt $((MY + 150)) ] || fail "the help window is at $WX,$WY, the main window at $MX,$MY"
help_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$HID" ] || { xdotool windowfocus "$HID" 2>/dev/null; false; }; }
wait_until 10 help_focused || fail "the help window did not get the focus"
xdotool key Escape
wait_until 10 no_message || fail "Escape did not close the help window"
kill -0 "$GAME_PID" 2>/dev/null || fail "Escape in the help window ended the game"
wait_until 10 focused || true
wait_drawn "$WID"

xdotool key F1
wait_until 20 help_painted || fail "no help window after the second F1"
# Its button, found by its colour inside the help window.
at=$(timeout 10 "$FIND_COLOUR" 186a18 40) || fail "no document button in the help window"
read -r BX BY <<<"$at"
[ "$BX" -gt "$WX" ] && [ "$BY" -gt "$WY" ] && [ "$BY" -lt $((WY + WH)) ] || fail "the button at $BX,$BY lies outside the help window"
xdotool mousemove $((BX + 20)) $((BY + 6)) mousemove_relative 1 0 click 1
error_painted() { visible_window '^Kalotta$' && geometry "$WINDOW_ID" && pixel_is "$WX" "$WY" ee3300; }
wait_until 20 error_painted || fail "no info-error window when the opener failed"
[ "$(cat "$WORK/opened")" = "$WORK/game/KT_INFO.pdf" ] || fail "the opener got $(cat "$WORK/opened" 2>/dev/null)"
EID=$WINDOW_ID
error_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$EID" ] || { xdotool windowfocus "$EID" 2>/dev/null; false; }; }
wait_until 10 error_focused || fail "the info-error window did not get the focus"
xdotool key Return
wait_until 10 no_message || fail "Return did not close the info-error window"
wait_until 10 focused || true
wait_drawn "$WID"
# Our note stands in the hint line's place, in its light orange, in the panel right of the board.
note_shown() {
  local shot
  shot=$(import -window root -crop "180x120+$((MX + 806))+$((MY + 80))" -depth 8 txt:- 2>/dev/null) || return 1
  grep -qi '#FBD784' <<<"$shot"
}
wait_until 10 note_shown || fail "no note in the hint line's place"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
quit
echo ok
