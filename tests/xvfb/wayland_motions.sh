#!/usr/bin/env bash
# Pointer motions on Wayland keep nothing: 500,000 of them over the board leave the game's own
# resident memory within 1 MB of what it was before them and its pictures shared with the
# compositor within two spare window buffers, and the game ends cleanly with Escape afterwards. The
# sanitizer build, whose own bookkeeping grows with every allocation and which takes a full
# stack at each one, checks 50,000 with its leak check at the end.
. "$(dirname "$0")/game_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

start_weston 1300 1150
prepare_game
start_wayland_game
wait_corner || fail "no main window on Wayland: $(tail -5 "$WORK/game.out")"
wait_placed

sanitized=""
[[ "${ASAN_OPTIONS:-}" == *detect_leaks=1* ]] && sanitized=1
motions 20000 # the first ones fill what stays (pictures, pointer shapes, the event queue)
kill -0 "$GAME_PID" || fail "the game ended during the first motions: $(tail -3 "$WORK/game.out")"
memory_mark
count=${sanitized:+50000}
count=${count:-500000}
motions "$count"
kill -0 "$GAME_PID" || fail "the game ended during the motions: $(tail -3 "$WORK/game.out")"
memory_kept "over $count motions"
xdotool key Escape
wait_exit "$GAME_PID" 30 || fail "Escape did not end the game"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Escape"
echo "ok"
