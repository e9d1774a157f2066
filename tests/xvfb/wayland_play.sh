#!/usr/bin/env bash
# The game on a Wayland compositor: its window shows and tells its app id, the compositor moves
# it by its title strip, a level starts and a shot lands, and a second start in the session
# leaves the first running. The start-up error window (on an output that holds the game at no
# factor) shows shaped and closes. A screenshot of the level in play goes to SHOTDIR (default: the
# build folder).
. "$(dirname "$0")/game_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"
SHOTDIR=${SHOTDIR:-$(dirname "$GAME")}
APP_ID=${APP_ID:-de.qmvsoftware.kalotta}

start_weston 1300 1150
prepare_game
# The client's side of the protocol: what the game asks of the compositor.
WAYLAND_DEBUG=client start_wayland_game
wait_corner || fail "no main window on Wayland: $(grep -v '^\[' "$WORK/game.out" | tail -5)"
expect_pixel $((CX + 12)) $((CY + 40)) 006633 "background inside the frame"
expect_pixel $((CX + 992)) $((CY + 980)) 004400 "bottom-right frame corner"
grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$APP_ID\")" "$WORK/game.out" \
  || fail "the window's app id is not $APP_ID: $(grep -o 'set_app_id([^)]*)' "$WORK/game.out" | head -3)"

# The title strip (289, 18, 265 x 38), held: the compositor moves the window with the pointer,
# from where it was pressed. A move that came before the compositor took over is made again.
drag_by_50_30 $((CX + 420)) $((CY + 37)) corner_found CX CY 20 "the window"

# click_at X Y: client coordinates of the main window.
click_at() { xdotool mousemove $((CX + $1)) $((CY + $2)) mousemove_relative 1 0 click 1; }
# The start button (824, 221, 139 x 35); the feed rows slide in.
click_at $((824 + 69)) $((221 + 17))
not_bare() { [ "$(pixel $((CX + 13 + 30)) $((CY + 162 + 29)))" != 141420 ]; }
wait_until 20 not_bare || fail "no ball in the top feed row after the start"

# A shot: the launcher above column 6, once lit, is clicked; the points (826, 394) change.
points() { import -window root -crop "160x31+$((CX + 826))+$((CY + 394))" -depth 8 rgb:- 2>/dev/null | md5sum; }
before=$(points)
x=$((CX + 13 + 61 * 6 + 30))
xdotool mousemove "$x" $((CY + 71 + 45)) mousemove_relative 1 0
armed() { pixel_is $((x + 1)) $((CY + 71 + 10)) 5d802d; }
wait_until 30 armed || fail "the launcher never lit"
xdotool click 1
changed() { [ "$(points)" != "$before" ]; }
wait_until 20 changed || fail "the shot did not change the points"
if [ -n "$SHOTDIR" ]; then
  import -window root -crop "993x981+$CX+$CY" +repage "$SHOTDIR/screenshot-wayland.png"
fi

# A second start in this session finds the first and ends; the first plays on.
( wayland_game ) >"$WORK/second.out" 2>&1 &
second=$!
PIDS+=($second)
wait_exit "$second" 20 || fail "the second start did not end"
[ "$EXIT_CODE" = 0 ] || fail "the second start ended with $EXIT_CODE: $(cat "$WORK/second.out")"
kill -0 "$GAME_PID" || fail "the game ended"
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
# The level it was ended in would come back at the next start: that one starts afresh.
rm -f "$WORK/game/ktspiel"

# An output 240 high holds the window at no factor (at the smallest, 25 %, it is 245 high): the
# start-up error window comes, shaped: its corners are see-through (the output's black shows),
# the plate is pink. Its first run of pink pixels (not a stray one in the pointer) starts 17, 10
# screen pixels from its top-left corner. Escape closes it and the program ends. (An output this
# low leaves the compositor no room to move it by its plate.)
kill "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null || true
rm -rf "$XDG_RUNTIME_DIR"
start_weston 1300 240
start_wayland_game
plate_found() {
  local at
  at=$(timeout 10 "$FIND_COLOUR" ffc0c0 10) || return 1
  read -r EX EY <<<"$at"
  EX=$((EX - 17)) EY=$((EY - 10))
}
wait_until 30 plate_found || fail "no start-up error window: $(tail -3 "$WORK/game.out")"
expect_pixel $((EX + 211)) $((EY + 200)) ffc0c0 "the error window's plate"
expect_pixel "$EX" "$EY" 000000 "the error window's see-through corner"
xdotool key Escape
wait_exit "$GAME_PID" 10 || fail "Escape did not close the start-up error window"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Escape"
echo "ok"
