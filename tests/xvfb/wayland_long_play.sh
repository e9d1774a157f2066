#!/usr/bin/env bash
# Play on Wayland keeps nothing: the play of a long session, compressed (each shot as soon as its
# launcher arms), leaves the game's own resident memory within 1 MB of what it was once every
# window had been shown, and its pictures shared with the compositor within two spare window
# buffers (memory_kept). A warm-up round (a level run out against the clock, the info-error
# window, level 1 cleared by the solver's shots) fills what stays; then, with the time limit
# switched off by its key, levels 2 and 3 are cleared with the info-error window before each
# and 20,000 pointer motions after each, and the game ends cleanly with Escape. In the
# sanitizer build, whose own bookkeeping grows with every allocation, the leak check at the end
# judges instead.
. "$(dirname "$0")/game_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"
# Not behind the single-instance lock (its minutes run beside the other tests): its game needs
# a network namespace of its own.
[ -n "${KALOTTA_TEST_NETNS:-}" ] || { echo "SKIP: no network namespace of its own for the game" >&2; exit 77; }

start_weston 1300 1150
prepare_game
printf 'Zeit=1\r\n' >"$WORK/game/ktmrk"
rm -f "$WORK/game/KT_INFO.pdf"
start_wayland_game
wait_corner || fail "no main window on Wayland: $(tail -5 "$WORK/game.out")"
wait_placed
WX0=$CX WY0=$CY
. "$(dirname "$0")/autoplay_lib.sh"

# No shot in the level that runs out: the last ball dealt into the bottom feed row, which the
# game keeps from level to level and which decides some deals, would then be one the solver's
# plans (made from a fresh game) do not know, and level 1 would go otherwise than planned.
timed_out_level 0
[ "$TIME_UPS" = 1 ] || fail "the warm-up level ended without its time-up window ($(played))"
# The cleared levels play without the clock: on a loaded machine the solver's shots can take
# longer than the limit, and a time-up there would say nothing about memory.
limit_off() { grep -q '^Zeit=0' "$WORK/game/ktmrk"; }
xdotool key z
wait_until 10 limit_off || fail "Z did not switch the time limit off"
info_error
solved_level
motions 20000
memory_mark
for _ in 2 3; do # the other levels in turn
  info_error
  solved_level
  motions 20000
  kill -0 "$GAME_PID" || fail "the game ended: $(tail -3 "$WORK/game.out")"
done
[ "$LEVELS_DONE" = 3 ] || fail "not every level was cleared ($(played))"
memory_kept "after $(played)"
xdotool key Escape
wait_exit "$GAME_PID" 30 || fail "Escape did not end the game"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Escape"
echo "ok"
