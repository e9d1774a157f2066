#!/usr/bin/env bash
# Pointer motions on Wayland keep nothing: 500,000 of them over the board leave the game's
# resident memory within 1 MB of what it was before them, and the game ends cleanly with Escape
# afterwards. The sanitizer build, whose own bookkeeping grows with every allocation and which
# takes a full stack at each one, checks 50,000 slower ones with its leak check at the end.
. "$(dirname "$0")/game_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

start_weston 1300 1150
prepare_game
start_wayland_game
wait_corner || fail "no main window on Wayland: $(tail -5 "$WORK/game.out")"

rss() { awk '/^VmRSS:/ {print $2}' "/proc/$GAME_PID/status"; }
# motions N: N pointer moves, one pixel right and back, through one xdotool, a pause of 5 ms
# after every PACE of them (about 25,000 a second with 200: as fast as weston passes each one
# on, in a burst it merges some; a client that falls behind would be dropped by the compositor
# for its full socket).
sanitized=""
[[ "${ASAN_OPTIONS:-}" == *detect_leaks=1* ]] && sanitized=1
PACE=${sanitized:+10}
PACE=${PACE:-200}
motions() {
  awk -v n="$1" -v pace="$PACE" 'BEGIN { for (i = 0; i < n; i += 2) {
    print "mousemove_relative 1 0\nmousemove_relative -- -1 0"; if (i % pace == 0) print "sleep 0.005" } }' \
    >"$WORK/moves"
  timeout 300 "$XDOTOOL_BIN" - <"$WORK/moves" || fail "xdotool could not move the pointer"
  wait_until 120 settled || fail "the game did not come to rest after the motions: $(tail -3 "$WORK/game.out")"
}
# Over the board's middle, away from the launchers.
xdotool mousemove $((CX + 400)) $((CY + 450))
motions 20000 # the first ones fill what stays (pictures, pointer shapes, the event queue)
kill -0 "$GAME_PID" || fail "the game ended during the first motions: $(tail -3 "$WORK/game.out")"
before=$(rss)
count=${sanitized:+50000}
count=${count:-500000}
motions "$count"
kill -0 "$GAME_PID" || fail "the game ended during the motions: $(tail -3 "$WORK/game.out")"
after=$(rss)
echo "resident memory: $before kB before, $after kB after $count motions"
if [ -z "$sanitized" ]; then
  [ $((after - before)) -le 1024 ] || fail "resident memory grew by $((after - before)) kB over $count motions"
fi
xdotool key Escape
wait_exit "$GAME_PID" 30 || fail "Escape did not end the game"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Escape"
echo "ok"
