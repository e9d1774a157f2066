#!/usr/bin/env bash
# A level in play, as the README shows it: the start button deals the board, the feed rows slide
# in and come to rest; the picture of the window then goes to SHOT (default: the build folder's
# screenshot-playing.png; scripts/screenshot.sh refreshes docs/screenshot.png with it).
. "$(dirname "$0")/game_lib.sh"
SHOT=${SHOT:-$(dirname "$GAME")/screenshot-playing.png}
OX=463 OY=49 # the window's place on a 1920 x 1080 screen

start_x 1920 1080
prepare_game
start_game
WID=$(wait_window "$MAIN_NAME") || fail "no main window: $(cat "$WORK/game.out")"
# The idle board is empty: the middle of a feed cell shows the board's own dark background.
empty=191010
wait_pixel $((OX + 43)) $((OY + 191)) $empty "empty feed cell before the start"

# Start (client 893, 238).
xdotool mousemove $((OX + 892)) $((OY + 238))
xdotool mousemove_relative 1 0
xdotool click 1
# Off the controls, so that no hint stands in the picture.
xdotool mousemove $((OX + 900)) $((OY + 300))

# The board is dealt and the feed rows have slid in once the first launcher lights: it is the
# keyboard's selected one, which shows its lit picture at every repaint at which the game is free
# for a shot, so first in the frame after the slide-in's last step. Before the start its feed
# cell is empty, and it cannot light.
WX0=$OX WY0=$OY
wait_until 30 launcher_lit 0 || fail "the first launcher did not light: the feed rows did not come to rest"
fed_rows() {
  local cell
  for cell in "43 191" "775 191" "43 840" "775 840"; do
    set -- $cell
    [ "$(pixel $((OX + $1)) $((OY + $2)))" != $empty ] || return 1
  done
}
wait_until 10 fed_rows || fail "the feed rows came to rest without balls in their corner cells"
kill -0 "$GAME_PID" || fail "the game ended by itself"

# A small file: no time stamps, so an unchanged picture gives the same bytes.
import -window root -crop "993x981+$OX+$OY" +repage -strip -define png:exclude-chunks=date,time \
  -define png:compression-level=9 "$SHOT" || fail "no picture in $SHOT"
echo "picture: $SHOT"
echo "ok"
