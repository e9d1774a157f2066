#!/usr/bin/env bash
# The zoom: where it comes from (command line, settings, the desktop's scale, fit), the window
# size it gives (a factor the screen cannot hold: the largest that fits), integer factors drawn
# pixel for pixel, and clicks mapped back: a launcher clicked at 200 % and at 75 % fires.
. "$(dirname "$0")/game_lib.sh"
command -v xrdb >/dev/null 2>&1 || { echo "SKIP: xrdb is not installed" >&2; exit 77; }
prepare_game

# run_case SCREEN DPI ARGS... : a server of SCREEN (WxH) whose desktop sets Xft.dpi to DPI
# (- for none), and the game on it; the main window's geometry in WX WY WW WH once it is
# drawn. The environment of the call applies (GDK_SCALE).
run_case() {
  local screen=$1 dpi=$2
  shift 2
  start_x "${screen%x*}" "${screen#*x}"
  [ "$dpi" = - ] || printf "Xft.dpi:\t%s\n" "$dpi" | xrdb -nocpp -merge
  start_game "$@"
  id=$(wait_window "$MAIN_NAME") || fail "no main window on $screen with $*: $(cat "$WORK/game.out")"
  wait_drawn "$id"
}
# end_case: the game ends, and the case's X server with it (the cases' screens are large). Each
# case starts afresh: a level the game kept at its end is not taken into the next.
end_case() {
  kill "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  rm -f "$WORK/game/ktspiel"
  stop_jobs "${XVFB_PIDS[@]}"
  XVFB_PIDS=()
}

# Where the factor comes from, and the window it gives (993 x 981 at 100 %).
rm -f "$WORK/game/ktmrk"
while read -r screen setting gdk dpi args size; do
  [ "$setting" = - ] || printf 'Zoom=%s\r\n' "$setting" >"$WORK/game/ktmrk"
  [ "$args" = - ] && args=""
  args=${args//_/ } # "--zoom_150": the value as a separate argument
  if [ "$gdk" = - ]; then unset GDK_SCALE; else export GDK_SCALE=$gdk; fi
  # shellcheck disable=SC2086
  run_case "$screen" "$dpi" $args
  [ "${WW}x$WH" = "$size" ] || fail "on $screen, Zoom=$setting, GDK_SCALE=$gdk, Xft.dpi=$dpi, '$args': ${WW}x$WH, expected $size"
  end_case
  rm -f "$WORK/game/ktmrk"
done <<'CASES'
1600x1500 - - - --zoom=150% 1490x1472
1366x768 - - - --zoom=fit 775x765
1600x1500 150 - - - 1490x1472
1600x1500 fit - - --zoom=100 993x981
2100x2000 - 2 - - 1986x1962
1920x1080 - 2 - - 993x981
2100x2000 - - 192 - 1986x1962
3000x3000 - - 288 - 2979x2943
2100x2000 - - 144 - 993x981
1920x1080 nonsense - - - 993x981
1366x768 - - - - 775x765
1280x720 - - - - 725x716
1920x1080 400 - - - 1092x1079
1600x1500 - - - --zoom_150 1490x1472
CASES
unset GDK_SCALE

# A factor asked for on the command line that the screen cannot hold: the game starts at the
# largest that fits (as for Zoom=400 in the settings above), and says so on standard error.
start_x 1920 1080
start_game --zoom=200
id=$(wait_window "$MAIN_NAME") || fail "no main window at --zoom=200 on 1920 x 1080 ($(cat "$WORK/game.out"))"
wait_drawn "$id"
[ "${WW}x$WH" = "1092x1079" ] || fail "the main window at --zoom=200 on 1920 x 1080 is ${WW}x$WH"
grep -q '^kalotta: Zoom 200 % passt nicht auf den Bildschirm, gestartet wird mit 110 %\.$' "$WORK/game.out" ||
  fail "no word of the factor that did not fit: $(cat "$WORK/game.out")"
end_case

# click_at Z X Y: a click at window point (X, Y) of the main window zoomed by Z.
click_at() {
  xdotool mousemove $((WX + $(zoomed "$1" "$2"))) $((WY + $(zoomed "$1" "$3"))) mousemove_relative 1 0 click 1
}
# crop Z X Y W H: a checksum of that window area as the screen shows it at zoom Z.
crop() {
  import -window root -crop "$(zoomed "$1" "$4")x$(zoomed "$1" "$5")+$((WX + $(zoomed "$1" "$2")))+$((WY + $(zoomed "$1" "$3")))" \
    -depth 8 rgb:- 2>/dev/null | md5sum
}
# column Z C: the field rows 1 to 10 of column C, without the edges an interpolated zoom
# blends with the neighbours.
column() { crop "$1" $((13 + 61 * $2 + 3)) $((162 + 59)) $((61 - 6)) $((59 * 10)); }

# play Z SCREEN: start a level and fire the launcher above column 6, all at zoom Z: the ball
# goes into column 6, and columns 5 and 7 stay as they were.
play() {
  local z=$1 c5 c6 c7
  run_case "$2" - --zoom="$z"
  [ "${WW}x$WH" = "$(zoomed "$z" 993)x$(zoomed "$z" 981)" ] || fail "window ${WW}x$WH at $z %"
  click_at "$z" $((824 + 69)) $((221 + 17)) # the start button
  not_bare() { [ "$(pixel $((WX + $(zoomed "$z" 43))) $((WY + $(zoomed "$z" 191))))" != 141420 ]; }
  wait_until 20 not_bare || fail "at $z % the start button started no level"
  WX0=$WX WY0=$WY
  # The pointer rests on the launcher above column 6, which lights once the slide-in is over.
  wait_free 6 "$z" || fail "at $z % the launcher above column 6 did not light after the slide-in"
  c5=$(column "$z" 5) c6=$(column "$z" 6) c7=$(column "$z" 7)
  xdotool click 1
  fired() { [ "$(column "$z" 6)" != "$c6" ]; }
  wait_until 20 fired || fail "at $z % the launcher above column 6 did not fire"
  # Its shot has begun, so the launcher lights again once the shot and its refill are over.
  wait_free 6 "$z" || fail "at $z % the shot did not end"
  [ "$(column "$z" 5)" = "$c5" ] && [ "$(column "$z" 7)" = "$c7" ] || fail "at $z % the shot changed a neighbouring column"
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
