#!/usr/bin/env bash
# The zoom keys on Wayland: Ctrl+Minus, Ctrl+Plus (also the keypad's) and Ctrl+0 draw the main window at the next
# step (90 %, 110 %, 100 %) at its new size, as on X11, and kept in the settings; a message window
# shown after a change sits over the board at its place at that zoom (the subsurface's offset
# is the zoomed one), and its button, zoomed, still closes it, as Escape does.
. "$(dirname "$0")/game_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

start_weston 1300 1150
prepare_game
rm -f "$WORK/game/KT_INFO.pdf"
start_wayland_game
wait_corner || fail "no main window on Wayland: $(tail -5 "$WORK/game.out")"
wait_placed

# zoomed Z V: a window coordinate V at Z percent, as the screen shows it (rounded).
zoomed() { echo $(((2 * $2 * $1 + 100) / 200)); }
zclick() { xdotool mousemove $((CX + $(zoomed "$1" "$2"))) $((CY + $(zoomed "$1" "$3"))) mousemove_relative 1 0 click 1; }
# drawn_at Z: the main window's frame corners at the size of zoom Z (its first pixel beyond the
# far corner is the black output); CX CY anew
# (a compositor may move a window that changes its size).
drawn_at() {
  local w h
  w=$(zoomed "$1" 993) h=$(zoomed "$1" 981)
  corner_found && pixel_is $((CX + w - 1)) $((CY + h - 1)) 004400 && pixel_is $((CX + w)) $((CY + h - 1)) 000000 \
    && pixel_is $((CX + w - 1)) $((CY + h)) 000000
}
zoom_key() {
  xdotool key "$1"
  wait_until 10 drawn_at "$2" || fail "$1: the main window is not drawn at $2 % (corner $CX,$CY)"
  wait_until 10 grep -q "^Zoom=$2" "$WORK/game/ktmrk" || fail "$1 saved no Zoom=$2"
}
# info_at Z: the info-error window (630 x 294 at 93, 369 of the main window) at its zoomed place:
# its light corner there, the pixel up-left of it not its own, its far corner the dark shade.
info_at() {
  local x y
  x=$((CX + $(zoomed "$1" 93))) y=$((CY + $(zoomed "$1" 369)))
  pixel_is "$x" "$y" ee3300 && ! pixel_is $((x - 1)) $((y - 1)) ee3300 \
    && pixel_is $((x + $(zoomed "$1" 630) - 1)) $((y + $(zoomed "$1" 294) - 1)) 600000
}
show_info() {
  zclick "$1" 833 37
  wait_until 10 info_at "$1" || fail "the info-error window is not at its place at $1 % ($(pixel $((CX + $(zoomed "$1" 93))) $((CY + $(zoomed "$1" 369)))))"
}
close_info() {
  zclick "$1" $((93 + 590)) $((369 + 37))
  gone() { ! pixel_is $((CX + $(zoomed "$1" 93))) $((CY + $(zoomed "$1" 369))) ee3300; }
  wait_until 10 gone "$1" || fail "the close button at $1 % did not hide the info-error window"
  wait_until 10 lit_at "$1" || fail "the main window stays greyed at $1 % after the info-error window"
}
lit_at() { corner_found && pixel_is "$CX" "$CY" 00bb00; }

zoom_key ctrl+minus 90
show_info 90
close_info 90
zoom_key ctrl+plus 100
zoom_key ctrl+KP_Add 110
show_info 110
# While it is up the keys are the message window's; Escape closes it as its button does.
xdotool key Escape
gone110() { ! pixel_is $((CX + $(zoomed 110 93))) $((CY + $(zoomed 110 369))) ee3300; }
wait_until 10 gone110 || fail "Escape did not close the info-error window at 110 %"
wait_until 10 lit_at 110 || fail "the main window stays greyed at 110 % after Escape"
zoom_key ctrl+0 100
show_info 100
close_info 100
xdotool key Escape
wait_exit "$GAME_PID" 20 || fail "Escape did not end the game"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Escape"
echo "ok"
