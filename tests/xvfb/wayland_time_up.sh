#!/usr/bin/env bash
# The time-up window on one Wayland compositor (weston, mutter or sway: the first argument): a
# level against the shortest limit (120 s) runs out, the time-up window comes over the board
# where the program places it, its button closes it, and the main window is active at once (no
# grey cover, F2 starts the level again without a click).
# Not serialised with the other games (the long wait runs beside them): without a network
# namespace of its own its single-instance guard would meet theirs, so it needs one.
. "$(dirname "$0")/game_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"
COMPOSITOR=${1:?usage: $0 weston|mutter|sway}
[ -n "${KALOTTA_TEST_NETNS:-}" ] || { echo "SKIP: no network namespace of its own for the game" >&2; exit 77; }

"start_$COMPOSITOR" 1300 1150
prepare_game
printf 'Zeit=1\r\n' >"$WORK/game/ktmrk"
start_wayland_game
wait_corner || fail "no main window on $COMPOSITOR: $(tail -5 "$WORK/game.out")"
wait_placed

# The time-up window (521 x 270): left = 12 + (793 - 521) div 2, top = 162 + (708 - 270) div 2
# in the main window, its frame's light band blue, its far corner the dark green shade.
[ "$(pixel $((CX + 148)) $((CY + 381)))" != 0033ee ] || fail "the time-up window's colour is on the idle board"
xdotool key F2
# The limit's 120 s and the expiry's steps.
wait_pixel $((CX + 148)) $((CY + 381)) 0033ee "the time-up window's top-left corner" 150
expect_pixel $((CX + 148 + 520)) $((CY + 381 + 269)) 004000 "the time-up window's far corner"
[ "$(pixel $((CX + 147)) $((CY + 380)))" != 0033ee ] || fail "the time-up window is not at its place"
lit && fail "no grey cover under the time-up window"
click_at $((148 + 462 + 19)) $((381 + 19 + 18))
up_gone() { ! pixel_is $((CX + 148)) $((CY + 381)) 0033ee; }
wait_until 10 up_gone || fail "the close button did not hide the time-up window"
closed_and_active "time-up window"
kill -0 "$GAME_PID" || fail "the game ended"
xdotool key Escape
wait_exit "$GAME_PID" 20 || fail "Escape did not end the game"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Escape"
echo "ok: $COMPOSITOR"
