#!/usr/bin/env bash
# The zoom: where it comes from (command line, settings, the desktop's scale, fit), the window
# size and the screen check it gives, integer factors drawn pixel for pixel, and clicks mapped
# back: a launcher clicked at 200 % and at 75 % fires.
. "$(dirname "$0")/game_lib.sh"
prepare_game

# run_case SCREEN ARGS... : a server of SCREEN (WxH) and the game on it; the main window's
# geometry in WX WY WW WH. The environment of the call applies (GDK_SCALE).
run_case() {
  local screen=$1
  shift
  start_x "${screen%x*}" "${screen#*x}"
  "$WORK/game/kalotta" "$@" >"$WORK/game.out" 2>&1 &
  GAME_PID=$!
  PIDS+=($GAME_PID)
  guard $GAME_PID
  id=$(wait_window "$MAIN_NAME") || fail "no main window on $screen with $*: $(cat "$WORK/game.out")"
  sleep 0.3
  geometry "$id"
}
end_case() {
  kill "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
}

# Where the factor comes from, and the window it gives (993 x 981 at 100 %).
rm -f "$WORK/game/ktmrk"
while read -r screen setting gdk args size; do
  [ "$setting" = - ] || printf 'Zoom=%s\r\n' "$setting" >"$WORK/game/ktmrk"
  [ "$args" = - ] && args=""
  if [ "$gdk" = - ]; then unset GDK_SCALE; else export GDK_SCALE=$gdk; fi
  # shellcheck disable=SC2086
  run_case "$screen" $args
  [ "${WW}x$WH" = "$size" ] || fail "on $screen, Zoom=$setting, GDK_SCALE=$gdk, '$args': ${WW}x$WH, expected $size"
  end_case
  rm -f "$WORK/game/ktmrk"
done <<'CASES'
1600x1500 - - --zoom=150% 1490x1472
1366x768 - - --zoom=fit 775x765
1600x1500 150 - - 1490x1472
1600x1500 fit - --zoom=100 993x981
2100x2000 - 2 - 1986x1962
1920x1080 - 2 - 993x981
1920x1080 nonsense - - 993x981
CASES
unset GDK_SCALE

# The screen check compares the zoomed window: at 200 % a 1920 x 1080 screen is too small, and
# the start-up error window comes, zoomed too.
start_x 1920 1080
"$WORK/game/kalotta" --zoom=200 >"$WORK/game.out" 2>&1 &
GAME_PID=$!
PIDS+=($GAME_PID)
guard $GAME_PID
err=$(xdotool search --sync --onlyvisible --classname kalotta 2>/dev/null | head -1) || true
[ -n "$err" ] || fail "no start-up error window at 200 % on 1920 x 1080"
geometry "$err"
[ "${WW}x$WH" = "844x462" ] || fail "error window ${WW}x$WH at 200 %"
end_case

# zoomed Z V: a window coordinate V at Z percent, as the screen shows it (rounded).
zoomed() { echo $(((2 * $2 * $1 + 100) / 200)); }
# click_at Z X Y: a click at window point (X, Y) of the main window zoomed by Z.
click_at() {
  xdotool mousemove $((WX + $(zoomed "$1" "$2"))) $((WY + $(zoomed "$1" "$3")))
  sleep 0.05
  xdotool mousemove_relative 1 0
  sleep 0.05
  xdotool click 1
}
# The points (826, 394, 160 x 31) as the screen shows them.
points() {
  import -window root -crop "$(zoomed "$1" 160)x$(zoomed "$1" 31)+$((WX + $(zoomed "$1" 826)))+$((WY + $(zoomed "$1" 394)))" \
    -depth 8 rgb:- 2>/dev/null | md5sum
}

# play Z SCREEN: start a level and fire the launcher above column 6, all at zoom Z.
play() {
  local z=$1 before i
  run_case "$2" --zoom="$z"
  [ "${WW}x$WH" = "$(zoomed "$z" 993)x$(zoomed "$z" 981)" ] || fail "window ${WW}x$WH at $z %"
  click_at "$z" $((824 + 69)) $((221 + 17)) # the start button
  for _ in $(seq 50); do
    [ "$(pixel $((WX + $(zoomed "$z" 43))) $((WY + $(zoomed "$z" 191))))" != 141420 ] && break
    sleep 0.1
  done
  before=$(points "$z")
  # The launcher arms once the slide-in is over: clicked until the points change.
  for i in $(seq 40); do
    click_at "$z" $((13 + 61 * 6 + 30)) $((71 + 45))
    sleep 0.3
    [ "$(points "$z")" != "$before" ] && break
  done
  [ "$(points "$z")" != "$before" ] || fail "at $z % the launcher did not fire"
}

play 200 2100x2000
# 200 % is drawn pixel for pixel: the frame's outer band (6 wide) is 12 screen pixels, the
# corner pixel a 2 x 2 block.
expect_pixel "$WX" "$WY" 00bb00 "outer corner at 200 %"
expect_pixel $((WX + 1)) $((WY + 1)) 00bb00 "outer corner's second pixel at 200 %"
expect_pixel $((WX + 11)) $((WY + 11)) 00bb00 "last pixel of the outer band at 200 %"
expect_pixel $((WX + 12)) $((WY + 12)) 004400 "first pixel of the inner band at 200 %"
expect_pixel $((WX + 1985)) $((WY + 1961)) 004400 "bottom-right corner at 200 %"
end_case

play 75 1024x800
end_case
echo "ok"
