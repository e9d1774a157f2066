#!/usr/bin/env bash
# A real level played to its end: the start button, the slide-in, the shots a solver found for
# the first level of a fresh game, the level-done window over the board, and its closing.
# Screenshots of the level in play and of the level-done window go to SHOTDIR (default: the
# game's folder, the build folder). The solver is found beside the game unless SOLVER is set.
# The game runs one instance per user: a private network namespace (where the single-instance
# socket lives) keeps it apart from any other game running meanwhile, when we may make one.
if [ -z "${KALOTTA_OWN_NETNS:-}" ] && unshare -n true 2>/dev/null; then
  KALOTTA_OWN_NETNS=1 exec unshare -n bash "$0" "$@"
fi
. "$(dirname "$0")/game_lib.sh"
SOLVER=${SOLVER:-$(dirname "$GAME")/flow_solver}
SHOTDIR=${SHOTDIR:-$(dirname "$GAME")}
WX0=463 WY0=49 # where the main window stands on a 1920 x 1080 screen

"$SOLVER" >"$WORK/shots" || fail "the solver found no way through the level"

start_x 1920 1080
prepare_game
start_game
id=$(wait_window "$MAIN_NAME") || fail "no main window: $(cat "$WORK/game.out")"
sleep 0.5
geometry "$id"
[ "$WX,$WY" = "$WX0,$WY0" ] || fail "main window at $WX,$WY"

# click_at X Y: client coordinates of the main window.
click_at() {
  xdotool mousemove $((WX0 + $1)) $((WY0 + $2))
  sleep 0.05
  xdotool mousemove_relative 1 0
  sleep 0.05
  xdotool click 1
}

# The start button (824, 221, 139 x 35), then the 1-second slide-in.
click_at $((824 + 69)) $((221 + 17))
sleep 1.6
# The two feed rows are in: the top-left feed cell shows a ball, not the bare board.
board=$(pixel $((WX0 + 13 + 30)) $((WY0 + 162 + 29)))
[ "$board" != "141420" ] || fail "no ball in the top feed row after the slide-in"

n=0
while read -r side col kind; do
  if [ "$side" = o ]; then y=$((71 + 45)); else y=$((870 + 45)); fi
  click_at $((13 + 61 * col + 30)) "$y"
  if [ "$kind" = x ]; then sleep 2.1; else sleep 1.0; fi
  n=$((n + 1))
  if [ "$n" = 4 ] && [ -n "$SHOTDIR" ]; then
    import -window root -crop "993x981+$WX0+$WY0" +repage "$SHOTDIR/screenshot-playing.png"
  fi
  kill -0 "$GAME_PID" || fail "the game ended during shot $n"
done <"$WORK/shots"

# The level-done window stands over the board: left = 463 + 12 + (793 - 495) / 2,
# top = 49 + 162 + (708 - 258) / 2, with its yellow frame.
sleep 0.5
done_id=$(wait_window '^Kalotta$' 5) || fail "no level-done window after $n shots"
geometry "$done_id"
[ "$WX,$WY,$WW,$WH" = "624,436,495,258" ] || fail "level-done window at $WX,$WY size ${WW}x$WH"
expect_pixel 624 436 cccc00 "level-done frame, light corner"
expect_pixel $((624 + 494)) $((436 + 257)) 666600 "level-done frame, shadow corner"
if [ -n "$SHOTDIR" ]; then
  import -window root -crop "993x981+$WX0+$WY0" +repage "$SHOTDIR/screenshot-leveldone.png"
fi
grep -q '^Level=2' "$WORK/game/ktmrk" "$WORK/home/.config/kalotta/ktmrk" 2>/dev/null || fail "level 2 not saved"

# Close it with its button (436, 19, 38 x 36): the window goes, the cover with it.
xdotool mousemove $((624 + 436 + 19)) $((436 + 19 + 18))
sleep 0.05
xdotool click 1
sleep 1.0
[ -z "$(xdotool search --onlyvisible --name '^Kalotta$' 2>/dev/null || true)" ] || fail "level-done window still up"
# Without a window manager the focus goes nowhere when a window closes, which greys the main
# window like any deactivation; given the focus again, its frame shows its own green.
xdotool windowfocus "$id" 2>/dev/null || true
sleep 0.5
expect_pixel $WX0 $WY0 00bb00 "main window frame after closing"
kill -0 "$GAME_PID" || fail "the game ended"
echo "ok: $n shots"
