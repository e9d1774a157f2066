#!/usr/bin/env bash
# A real level played to its end: the start button, the slide-in, the shots a solver found for
# the first level of a fresh game, the level-done window over the board, and its closing (by its
# button, and in a second game by the keypad's Enter), and the best results saved.
# A screenshot of the level-done window goes to SHOTDIR (default: the game's folder, the build
# folder; the level in play is game_screenshot.sh's). The solver is found beside the game unless SOLVER is set.
. "$(dirname "$0")/game_lib.sh"
SOLVER=${SOLVER:-$(dirname "$GAME")/flow_solver}
SHOTDIR=${SHOTDIR:-$(dirname "$GAME")}
WX0=463 WY0=49 # where the main window stands on a 1920 x 1080 screen

"$SOLVER" >"$WORK/shots" || fail "the solver found no way through the level"

start_x 1920 1080
prepare_game
start_game
id=$(wait_window "$MAIN_NAME") || fail "no main window: $(cat "$WORK/game.out")"
wait_drawn "$id"
[ "$WX,$WY" = "$WX0,$WY0" ] || fail "main window at $WX,$WY"

# click_at X Y: client coordinates of the main window.
click_at() {
  xdotool mousemove $((WX0 + $1)) $((WY0 + $2))
  xdotool mousemove_relative 1 0
  xdotool click 1
}

# play_level: the start button (824, 221, 139 x 35), then the 1-second slide-in (the two feed
# rows are in when the top-left feed cell shows a ball, not the bare board), then the shots.
play_level() {
  click_at $((824 + 69)) $((221 + 17))
  not_bare() { [ "$(pixel $((WX0 + 13 + 30)) $((WY0 + 162 + 29)))" != 141420 ]; }
  wait_until 10 not_bare || fail "no ball in the top feed row after the slide-in"
  n=0
  while read -r side col kind; do
    if [ "$side" = o ]; then top=71; else top=870; fi
    n=$((n + 1))
    shoot "$top" "$col" || fail "launcher $side $col did not arm for shot $n"
    if [ "$n" = 4 ]; then
      # The shot is over when the launcher under the resting pointer is lit again.
      wait_until 30 armed $((WX0 + 13 + 61 * col + 31)) "$top" || fail "launcher $side $col did not arm again after shot $n"
    fi
    kill -0 "$GAME_PID" || fail "the game ended during shot $n"
  done <"$WORK/shots"
}
play_level

# The level-done window stands over the board: left = 463 + 12 + (793 - 495) / 2,
# top = 49 + 162 + (708 - 258) / 2, with its yellow frame.
done_id=$(wait_window '^Kalotta$' 10) || fail "no level-done window after $n shots"
geometry "$done_id"
[ "$WX,$WY,$WW,$WH" = "624,436,495,258" ] || fail "level-done window at $WX,$WY size ${WW}x$WH"
wait_pixel 624 436 cccc00 "level-done frame, light corner"
expect_pixel $((624 + 494)) $((436 + 257)) 666600 "level-done frame, shadow corner"
if [ -n "$SHOTDIR" ]; then
  import -window root -crop "993x981+$WX0+$WY0" +repage "$SHOTDIR/screenshot-leveldone.png"
fi
grep -q '^Level=2' "$WORK/game/ktmrk" "$WORK/home/.config/kalotta/ktmrk" 2>/dev/null || fail "level 2 not saved"

# Close it with its button (436, 19, 38 x 36): the window goes, the cover with it.
xdotool mousemove $((624 + 436 + 19)) $((436 + 19 + 18)) click 1
done_gone() { [ -z "$(xdotool search --onlyvisible --name '^Kalotta$' 2>/dev/null || true)" ]; }
wait_until 10 done_gone || fail "level-done window still up"
# Without a window manager the focus goes nowhere when a window closes, which greys the main
# window like any deactivation; given the focus again, its frame shows its own green.
xdotool windowfocus "$id" 2>/dev/null || true
wait_pixel $WX0 $WY0 00bb00 "main window frame after closing"
kill -0 "$GAME_PID" || fail "the game ended"
# The first clear is a record of both: its best results were written beside the settings.
grep -q '^Schuesse\.A\.N\.1\.Uhr=' "$WORK/game/ktbest" "$WORK/home/.config/kalotta/ktbest" 2>/dev/null ||
  fail "no best result saved"

# The same level once more from a fresh start, and its level-done window closed by the keypad's
# Enter: the window goes, the game goes on.
kill "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
rm -f "$WORK/game/ktmrk" "$WORK/home/.config/kalotta/ktmrk"
no_main() { ! xdotool search --onlyvisible --name "$MAIN_NAME" >/dev/null 2>&1; }
wait_until 10 no_main || fail "the first game's window outlived it"
start_game
id=$(wait_window "$MAIN_NAME") || fail "no main window the second time: $(cat "$WORK/game.out")"
wait_drawn "$id"
play_level
done_id=$(wait_window '^Kalotta$' 10) || fail "no level-done window the second time"
done_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$done_id" ] || { xdotool windowfocus "$done_id" 2>/dev/null; false; }; }
wait_until 10 done_focused || fail "the level-done window did not get the focus"
xdotool key KP_Enter
wait_until 10 done_gone || fail "the keypad's Enter did not close the level-done window"
kill -0 "$GAME_PID" || fail "the game ended after the keypad's Enter"
echo "ok: $n shots"
