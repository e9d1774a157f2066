#!/usr/bin/env bash
# Pointer motions on Wayland keep nothing: over 500,000 of them over the board (800,000 moves of
# the X pointer, of which weston passes on about two thirds) leave the game's resident memory
# within 1 MB of what it was before them (the sanitizer build, whose own
# bookkeeping grows with every allocation, checks the same with its leak check at the end
# instead), and the game ends cleanly with Escape afterwards.
. "$(dirname "$0")/game_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

start_weston 1300 1150
prepare_game
start_wayland_game
wait_corner || fail "no main window on Wayland: $(tail -5 "$WORK/game.out")"

rss() { awk '/^VmRSS:/ {print $2}' "/proc/$GAME_PID/status"; }
cpu() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }
# settled: the game used no CPU for half a second (it has taken every motion).
settled() { local a; a=$(cpu); sleep 0.5; [ "$(cpu)" = "$a" ]; }
# motions N: N pointer moves, one pixel right and back, through one xdotool.
motions() {
  awk -v n="$1" 'BEGIN { for (i = 0; i < n; i += 2) print "mousemove_relative 1 0\nmousemove_relative -- -1 0" }' \
    >"$WORK/moves"
  timeout 300 "$XDOTOOL_BIN" - <"$WORK/moves" || fail "xdotool could not move the pointer"
  wait_until 120 settled || fail "the game did not come to rest after the motions"
}
# Over the board's middle, away from the launchers.
xdotool mousemove $((CX + 400)) $((CY + 450))
motions 20000 # the first ones fill what stays (pictures, pointer shapes, the event queue)
before=$(rss)
motions 800000
after=$(rss)
echo "resident memory: $before kB before, $after kB after 800,000 pointer moves"
if [[ "${ASAN_OPTIONS:-}" != *detect_leaks=1* ]]; then
  [ $((after - before)) -le 1024 ] || fail "resident memory grew by $((after - before)) kB over 800,000 pointer moves"
fi
xdotool key Escape
wait_exit "$GAME_PID" 30 || fail "Escape did not end the game"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Escape"
echo "ok"
