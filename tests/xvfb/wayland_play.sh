#!/usr/bin/env bash
# The game on a Wayland compositor (weston, drawing into a private X server): its window shows,
# the compositor moves it by its title strip, a level starts and a shot lands. A screenshot of
# the level in play goes to SHOTDIR (default: the build folder).
. "$(dirname "$0")/game_lib.sh"
command -v weston >/dev/null 2>&1 || { echo "SKIP: weston is not installed" >&2; exit 77; }
SHOTDIR=${SHOTDIR:-$(dirname "$GAME")}

start_x 1400 1200
prepare_game
export XDG_RUNTIME_DIR=$WORK/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No panel, no on-screen keyboard, no screen blanking: the output is the game's alone.
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff000000\n[input-method]\npath=/bin/true\n' >"$WORK/weston.ini"
weston --backend=x11-backend.so --socket=wayland-kalotta --width=1300 --height=1150 \
  --config="$WORK/weston.ini" >"$WORK/weston.log" 2>&1 &
PIDS+=($!)
guard $!
end=$((SECONDS + 20))
while [ "$SECONDS" -lt "$end" ] && [ ! -S "$XDG_RUNTIME_DIR/wayland-kalotta" ]; do sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/wayland-kalotta" ] || fail "weston did not start: $(tail -3 "$WORK/weston.log")"

FIND_COLOUR=${FIND_COLOUR:-$(dirname "$GAME")/tests/xvfb/find_colour}
[ -x "$FIND_COLOUR" ] || { echo "SKIP: no find_colour tool" >&2; exit 77; }
# wait_corner [seconds]: the main window's top-left corner (its frame's light green, the first
# such pixel on the black output) into CX CY.
wait_corner() {
  local at end=$((SECONDS + ${1:-30}))
  while [ "$SECONDS" -lt "$end" ]; do
    if at=$(timeout 10 "$FIND_COLOUR" 00bb00); then
      read -r CX CY <<<"$at"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# The game speaks Wayland only: no X display in its environment.
( unset DISPLAY; export WAYLAND_DISPLAY=wayland-kalotta; exec "$WORK/game/kalotta" ) >"$WORK/game.out" 2>&1 &
GAME_PID=$!
PIDS+=($GAME_PID)
guard $GAME_PID
wait_corner || fail "no main window on Wayland: $(cat "$WORK/game.out")"
expect_pixel $((CX + 12)) $((CY + 40)) 006633 "background inside the frame"
expect_pixel $((CX + 992)) $((CY + 980)) 004400 "bottom-right frame corner"

# weston takes the pointer only from its entering the output's X window: the X server starts
# with it inside.
xdotool mousemove 1350 1180
sleep 0.1
# The title strip (289, 18, 265 x 38): held, the compositor moves the window with the pointer.
X0=$CX Y0=$CY
xdotool mousemove $((CX + 420)) $((CY + 37))
sleep 0.1
xdotool mousemove_relative 1 0
sleep 0.1
xdotool mousedown 1
for _ in 1 2 3 4 5; do
  xdotool mousemove_relative 10 6
  sleep 0.05
done
xdotool mouseup 1
for _ in $(seq 50); do
  wait_corner 5 && [ "$CX,$CY" = "$((X0 + 50)),$((Y0 + 30))" ] && break
  sleep 0.1
done
[ "$CX,$CY" = "$((X0 + 50)),$((Y0 + 30))" ] || fail "the window moved from $X0,$Y0 to $CX,$CY, not by 50,30"

# click_at X Y: client coordinates of the main window.
click_at() {
  xdotool mousemove $((CX + $1)) $((CY + $2))
  sleep 0.05
  xdotool mousemove_relative 1 0
  sleep 0.05
  xdotool click 1
}
# The start button (824, 221, 139 x 35); the feed rows slide in.
click_at $((824 + 69)) $((221 + 17))
for _ in $(seq 50); do
  [ "$(pixel $((CX + 13 + 30)) $((CY + 162 + 29)))" != 141420 ] && break
  sleep 0.1
done
[ "$(pixel $((CX + 13 + 30)) $((CY + 162 + 29)))" != 141420 ] || fail "no ball in the top feed row after the start"

# A shot: the launcher above column 6, once lit, is clicked; the points (826, 394) change.
points() { import -window root -crop "160x31+$((CX + 826))+$((CY + 394))" -depth 8 rgb:- 2>/dev/null | md5sum; }
before=$(points)
x=$((CX + 13 + 61 * 6 + 30))
shot=""
for i in $(seq 60); do
  if [ $((i % 2)) = 1 ]; then xdotool mousemove "$x" $((CY + 71 + 45)); else xdotool mousemove_relative 1 0; fi
  sleep 0.1
  if [ "$(pixel "$x" $((CY + 71 + 10)))" = 5d802d ]; then
    xdotool click 1
    shot=1
    break
  fi
done
[ -n "$shot" ] || fail "the launcher never lit"
for _ in $(seq 40); do
  [ "$(points)" != "$before" ] && break
  sleep 0.1
done
[ "$(points)" != "$before" ] || fail "the shot did not change the points"
if [ -n "$SHOTDIR" ]; then
  import -window root -crop "993x981+$CX+$CY" +repage "$SHOTDIR/screenshot-wayland.png"
fi
kill -0 "$GAME_PID" || fail "the game ended"
echo "ok"
