#!/usr/bin/env bash
# On a 992 x 1080 screen the game starts fitted (99 %), also when the player asked for 100 %
# (it says so on standard error). On a screen that holds the window at no factor (1024 x 240) the
# start-up error window comes instead of the game: shaped (its yellow corners see-through),
# centred, and closed by Escape, Return, Space or its close button.
. "$(dirname "$0")/game_lib.sh"

start_x 992 1080
prepare_game

error_window() { wait_class kalotta || fail "no start-up error window ($(cat "$WORK/game.out"))"; }
no_main() { ! xdotool search --onlyvisible --name "$MAIN_NAME" >/dev/null 2>&1; }
fitted_game() {
  id=$(wait_window "$MAIN_NAME") || fail "no main window on 992 x 1080 with '$*': $(cat "$WORK/game.out")"
  wait_drawn "$id"
  geometry "$id"
  [ "${WW}x$WH" = "983x971" ] || fail "the fitted main window with '$*' is ${WW}x$WH"
  kill "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  wait_until 10 no_main || fail "the fitted game's window outlived it"
}

# Without options: the main window, fitted (99 %).
start_game
fitted_game
# 100 % asked for: fitted as well, and told.
start_game --zoom=100
fitted_game --zoom=100
# (A Windows program of the desktop has no standard error when a shell starts it: not under Wine.)
if [ -z "${KALOTTA_WINE_TESTS:-}" ]; then
  grep -q '^kalotta: Zoom 100 % passt nicht auf den Bildschirm, gestartet wird mit 99 %\.$' "$WORK/game.out" ||
    fail "no word of the factor that did not fit: $(cat "$WORK/game.out")"
fi

stop_jobs "${XVFB_PIDS[@]}"
XVFB_PIDS=()
start_x 1024 240
# Wine's server keeps the screen it first saw: a new one for this screen.
if [ -n "${KALOTTA_WINE_TESTS:-}" ]; then
  end_wine "$WORK/prefix"
  start_wine "$WORK/prefix" || fail "could not start a wineserver for the second screen"
fi

# Escape, with Shift held: any modifiers.
start_game
id=$(error_window)
geometry "$id"
[ "$WW,$WH" = "422,231" ] || fail "error window size ${WW}x$WH"
wait_pixel $((WX + 211)) $((WY + 200)) ffc0c0 "plate"
# Task switchers show its caption.
[ "$(xdotool getwindowname "$id")" = Kalotta ] || fail "error window caption '$(xdotool getwindowname "$id")'"
[ "$WX,$WY" = "$(((1024 - 422) / 2)),$(((240 - 231) / 2))" ] || fail "error window at $WX,$WY"
# The plate's corner is cut away: the black root shows there.
expect_pixel "$WX" "$WY" 000000 "cut-away corner"
if xdotool search --name "$MAIN_NAME" >/dev/null 2>&1; then fail "main window created"; fi
xdotool windowfocus --sync "$id"
xdotool keydown shift key Escape keyup shift
wait_exit "$GAME_PID" 5 || fail "Escape did not close the error window"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Escape"

# Return and Space, as the message windows' keys.
for key in Return space; do
  start_game
  id=$(error_window)
  geometry "$id"
  wait_pixel $((WX + 211)) $((WY + 200)) ffc0c0 "plate"
  xdotool windowfocus --sync "$id"
  xdotool key "$key"
  wait_exit "$GAME_PID" 5 || fail "$key did not close the error window"
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after $key"
done

# The close button: press and release on it, the program ends.
start_game
id=$(error_window)
geometry "$id"
wait_pixel $((WX + 211)) $((WY + 200)) ffc0c0 "plate"
xdotool mousemove $((WX + 365 + 20)) $((WY + 17 + 20)) mousedown 1 mouseup 1
wait_exit "$GAME_PID" 5 || fail "the close button did not close the error window"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the close button"
echo "ok"
