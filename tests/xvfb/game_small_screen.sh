#!/usr/bin/env bash
# On a 992 x 1080 screen a start at --zoom=100 (a factor the player asked for that does not fit)
# gives the start-up error window instead of the game: shaped (its yellow corners see-through),
# centred, and closed by Escape or by its close button. Without options the game starts there,
# fitted.
. "$(dirname "$0")/game_lib.sh"

start_x 992 1080
prepare_game

error_window() { wait_class kalotta || fail "no start-up error window ($(cat "$WORK/game.out"))"; }

# Without options: the main window, fitted (99 %).
start_game
id=$(wait_window "$MAIN_NAME") || fail "no main window on 992 x 1080 without options: $(cat "$WORK/game.out")"
wait_drawn "$id"
geometry "$id"
[ "${WW}x$WH" = "983x971" ] || fail "the fitted main window is ${WW}x$WH"
kill "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
no_main() { ! xdotool search --onlyvisible --name "$MAIN_NAME" >/dev/null 2>&1; }
wait_until 10 no_main || fail "the fitted game's window outlived it"

# Escape, with Shift held: any modifiers.
start_game --zoom=100
id=$(error_window)
geometry "$id"
[ "$WW,$WH" = "422,231" ] || fail "error window size ${WW}x$WH"
wait_pixel $((WX + 211)) $((WY + 200)) ffc0c0 "plate"
# Task switchers show its caption.
[ "$(xdotool getwindowname "$id")" = Kalotta ] || fail "error window caption '$(xdotool getwindowname "$id")'"
[ "$WX,$WY" = "$(((992 - 422) / 2)),$(((1080 - 231) / 2))" ] || fail "error window at $WX,$WY"
# The plate's corner is cut away: the black root shows there.
expect_pixel "$WX" "$WY" 000000 "cut-away corner"
if xdotool search --name "$MAIN_NAME" >/dev/null 2>&1; then fail "main window created"; fi
xdotool windowfocus --sync "$id"
xdotool keydown shift key Escape keyup shift
wait_exit "$GAME_PID" 5 || fail "Escape did not close the error window"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Escape"

# The close button: press and release on it, the program ends.
start_game --zoom 100
id=$(error_window)
geometry "$id"
wait_pixel $((WX + 211)) $((WY + 200)) ffc0c0 "plate"
xdotool mousemove $((WX + 365 + 20)) $((WY + 17 + 20)) mousedown 1 mouseup 1
wait_exit "$GAME_PID" 5 || fail "the close button did not close the error window"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the close button"
echo "ok"
