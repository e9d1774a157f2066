#!/usr/bin/env bash
# A message window on a Wayland compositor: the info-error window (the info document is
# missing) shows, the compositor moves it by its title, its close button hides it, and it shows
# whole again the next time.
. "$(dirname "$0")/game_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

start_weston 1300 1150
prepare_game
rm -f "$WORK/game/KT_INFO.pdf"
start_wayland_game
wait_corner || fail "no main window on Wayland: $(tail -5 "$WORK/game.out")"
main_x=$CX main_y=$CY

# The info-error window: 630 x 294, its frame's outer band orange-red; the first run of that
# colour is its top-left corner, its far corner is of the frame's dark shade.
message_found() {
  local at
  at=$(timeout 10 "$FIND_COLOUR" ee3300 100) || return 1
  read -r MX MY <<<"$at"
}
message_gone() { ! message_found; }
open_message() {
  # Where the compositor left the focus nowhere when a window went, the game counts as left:
  # the click that brings it back only does that, and the next one reaches the button.
  local attempt
  for attempt in 1 2; do
    xdotool mousemove $((main_x + 833)) $((main_y + 37)) mousemove_relative 1 0 click 1
    wait_until 10 message_found && break
  done
  message_found || fail "no info-error window after the info button ($1)"
  # Drawn whole: its far corner too.
  expect_pixel $((MX + 629)) $((MY + 293)) 600000 "the info-error window's far corner ($1)"
}
open_message "first time"

# Its title "Kalotta" (about 315, 72) held: the compositor moves it.
drag_by_50_30 $((MX + 315)) $((MY + 72)) message_found MX MY 20 "the info-error window"

# Its close button (about 590, 37): the window goes.
xdotool mousemove $((MX + 590)) $((MY + 37)) mousemove_relative 1 0 click 1
wait_until 20 message_gone || fail "the close button did not hide the info-error window"
open_message "second time"
kill -0 "$GAME_PID" || fail "the game ended"
echo "ok"
