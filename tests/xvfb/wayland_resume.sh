#!/usr/bin/env bash
# A level left by Escape on a Wayland compositor (weston, through our own Wayland client) comes
# back at the next start under the pause, its board hidden; after a key it shows the board and
# the points it was left with.
. "$(dirname "$0")/game_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

start_weston 1300 1150
prepare_game
start_wayland_game
wait_corner || fail "no main window on Wayland: $(tail -5 "$WORK/game.out")"
wait_placed
points() { import -window root -crop "160x31+$((CX + 826))+$((CY + 394))" -depth 8 rgb:- 2>/dev/null | md5sum; }
# armed COLUMN: the launcher above the column shows its lit picture (the game is free for a shot).
armed() { pixel_is $((CX + 13 + 61 * $1 + 31)) $((CY + 71 + 10)) 5d802d; }
aim() { xdotool mousemove $((CX + 13 + 61 * $1 + 30)) $((CY + 71 + 45)) mousemove_relative 1 0; }

click_at $((824 + 69)) $((221 + 17)) # the start button
aim 6
wait_until 30 armed 6 || fail "the launcher above column 6 never lit after the start"
start_points=$(points)
xdotool click 1
shot() { [ "$(points)" != "$start_points" ]; }
wait_until 20 shot || fail "the shot did not change the points"
# Free again once the launcher beside lights (after the shot and its refill).
aim 7
wait_until 30 armed 7 || fail "the game was not free after the shot"
before_board=$(board)
before_points=$(points)
xdotool key Escape
wait_exit "$GAME_PID" 10 || fail "Escape did not end the game"
head -1 "$WORK/game/ktspiel" | grep -qx 'kalotta-level 1' || fail "no level kept: $(head -c 200 "$WORK/game/ktspiel" 2>&1)"

# The window may be placed anew: found by the pause's ground over its board (793 wide).
start_wayland_game
paused_found() {
  local at
  at=$(timeout 10 "$FIND_COLOUR" 404040 700) || return 1
  read -r GX GY <<<"$at"
  CX=$((GX - 13)) CY=$((GY - 162))
}
wait_until 30 paused_found || fail "the kept level did not come under the pause: $(tail -5 "$WORK/game.out")"
xdotool mousemove $((CX + 400)) $((CY + 40)) mousemove_relative 1 0
xdotool key x
uncovered() { corner_found && [ "$(board)" = "$before_board" ]; }
wait_until 20 uncovered || fail "after a key the board is not the one left"
[ "$(points)" = "$before_points" ] || fail "the points are not those left"
xdotool key Escape
wait_exit "$GAME_PID" 10 || fail "Escape did not end the resumed game"
echo ok
