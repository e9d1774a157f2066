#!/usr/bin/env bash
# A real level played to its end: the start button, the slide-in, the shots a solver found for
# the first level of a fresh game, the level-done window over the board, and its closing.
# Screenshots of the level in play and of the level-done window go to SHOTDIR (default: the
# game's folder, the build folder). The solver is found beside the game unless SOLVER is set.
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

# shoot TOP COLUMN: moves onto the launcher, nudges the pointer until the launcher shows its
# lit picture (it arms only once the last shot is over), then clicks it.
shoot() {
  local top=$1 col=$2 i
  local x=$((WX0 + 13 + 61 * col + 30))
  xdotool mousemove "$x" $((WY0 + top + 45))
  for i in $(seq 100); do
    sleep 0.1
    if [ $((i % 10)) = 0 ]; then
      # Now and then off the launcher and back: a fresh enter.
      xdotool mousemove "$x" $((WY0 + 500))
      sleep 0.05
      xdotool mousemove "$x" $((WY0 + top + 45))
    elif [ $((i % 2)) = 1 ]; then
      xdotool mousemove_relative -- 1 0
    else
      xdotool mousemove_relative -- -1 0
    fi
    sleep 0.05
    if [ "$(pixel "$x" $((WY0 + top + 10)))" = 5d802d ]; then
      xdotool click 1
      return 0
    fi
  done
  # FAILSHOT=<file.png> keeps a picture of the screen for a launcher that never armed.
  [ -n "${FAILSHOT:-}" ] && import -window root "$FAILSHOT"
  return 1
}

n=0
while read -r side col kind; do
  if [ "$side" = o ]; then top=71; else top=870; fi
  n=$((n + 1))
  shoot "$top" "$col" || fail "launcher $side $col did not arm for shot $n"
  if [ "$n" = 4 ] && [ -n "$SHOTDIR" ]; then
    sleep 2
    import -window root -crop "993x981+$WX0+$WY0" +repage "$SHOTDIR/screenshot-playing.png"
  fi
  kill -0 "$GAME_PID" || fail "the game ended during shot $n"
done <"$WORK/shots"

# The level-done window stands over the board: left = 463 + 12 + (793 - 495) / 2,
# top = 49 + 162 + (708 - 258) / 2, with its yellow frame.
done_id=$(wait_window '^Kalotta$' 10) || fail "no level-done window after $n shots"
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
