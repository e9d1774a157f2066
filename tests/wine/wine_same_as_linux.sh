#!/usr/bin/env bash
# kalotta.exe under Wine plays as the Linux build does: in the same X server, each variant's
# start fills the board with the same balls, and a shot from above and one from below leave the
# same board and points. Both games are driven by the same keys and compared picture for
# picture. Also: the settings go into "ktmrk" beside the exe, with CR LF line ends.
# LINUX_GAME names the Linux build's kalotta (scripts/test.sh passes build-ci's).
. "$(dirname "$0")/../xvfb/game_lib.sh"
LINUX_GAME=${LINUX_GAME:-}
[ -x "$LINUX_GAME" ] || { echo "SKIP: LINUX_GAME does not name the Linux build's kalotta" >&2; exit 77; }
WX0=463 WY0=49 # where the main window stands on a 1920 x 1080 screen

start_x 1920 1080 wm
prepare_game
mkdir -p "$WORK/linux"
cp "$LINUX_GAME" "$WORK/linux/kalotta"

frame=daf138 armed=5d802d
wait_at() { wait_pixel $((WX0 + $1)) $((WY0 + $2)) "$3" "$4" "${5:-10}"; }
# A picture of a part of the main window (client coordinates), as a checksum.
picture() { import -window root -crop "$3x$4+$((WX0 + $1))+$((WY0 + $2))" -depth 8 rgb:- 2>/dev/null | md5sum | cut -c1-32; }
board() { picture 13 162 793 708; }
points() { picture 806 386 180 34; }
points_differ() { [ "$(points)" != "$1" ]; }

# play OUT: the same keys to the game just started; what it showed, one line each, into OUT.
play() {
  local out=$1 v before
  WID=$(wait_window "$MAIN_NAME" 30) || fail "no main window: $(cat "$WORK/game.out")"
  wait_drawn "$WID"
  [ "$WX,$WY,$WW,$WH" = "$WX0,$WY0,993,981" ] || fail "main window at $WX,$WY size ${WW}x$WH"
  xdotool mousemove 5 5
  wait_until 10 focused || fail "the main window did not get the focus"
  wait_at $((13 + 30)) 71 $frame "keyboard frame over the first launcher"
  for v in A B C; do
    xdotool key F2 # start: the board of this variant, once the feed rows are in
    wait_at $((13 + 30)) $((71 + 10)) $armed "variant $v: first launcher armed after the slide-in"
    echo "variant $v board $(board) points $(points)" >>"$out"
    xdotool key F2 # and ended again: on to the next variant
    wait_until 10 eval '[ "$(pixel $((WX0 + 13 + 30)) $((WY0 + 71 + 10)))" != $armed ]' || fail "variant $v: the level did not end"
    xdotool key v
  done
  # Variant A again: one shot from above the fourth column, one from below it.
  xdotool key F2
  wait_at $((13 + 30)) $((71 + 10)) $armed "first launcher armed after the slide-in"
  xdotool key Right Right Right
  wait_at $((13 + 61 * 3 + 30)) $((71 + 10)) $armed "fourth launcher armed"
  before=$(points)
  xdotool key space
  wait_until 10 points_differ "$before" || fail "the points did not change after the shot from above"
  wait_at $((13 + 61 * 3 + 30)) $((71 + 10)) $armed "fourth launcher armed again after its shot" 30
  echo "above board $(board) points $(points)" >>"$out"
  xdotool key Down
  wait_at $((13 + 61 * 3 + 30)) $((870 + 10)) $armed "launcher below armed"
  before=$(points)
  xdotool key Return
  wait_until 10 points_differ "$before" || fail "the points did not change after the shot from below"
  wait_at $((13 + 61 * 3 + 30)) $((870 + 10)) $armed "launcher below armed again after its shot" 30
  echo "below board $(board) points $(points)" >>"$out"
  quit
  [ "$EXIT_CODE" = 0 ] || fail "Escape ended the game with $EXIT_CODE"
}

"$WORK/linux/kalotta" >"$WORK/game.out" 2>&1 &
keep_game $!
play "$WORK/linux.txt"
start_game
play "$WORK/windows.txt"
diff "$WORK/linux.txt" "$WORK/windows.txt" >&2 || fail "the Windows build showed other pictures than the Linux build (above)"

# The variant, chosen three times over, is saved beside the exe as the Linux build saved it,
# its lines ending in CR LF.
[ -f "$WORK/game/ktmrk" ] || fail "no ktmrk beside kalotta.exe"
cmp "$WORK/linux/ktmrk" "$WORK/game/ktmrk" >&2 || fail "ktmrk differs from the Linux build's"
[ "$(grep -c $'\r$' "$WORK/game/ktmrk")" = "$(wc -l <"$WORK/game/ktmrk")" ] || fail "ktmrk has a line without CR LF"
echo "ok"
