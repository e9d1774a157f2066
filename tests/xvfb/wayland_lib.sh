# The game on a Wayland compositor: weston drawing into a private X server (its X11 backend;
# the headless one has no input seat, without which SDL cannot start). Sourced after
# game_lib.sh by the wayland_*.sh tests.
command -v weston >/dev/null 2>&1 || { echo "SKIP: weston is not installed" >&2; exit 77; }
FIND_COLOUR=${FIND_COLOUR:-$(dirname "$GAME")/tests/xvfb/find_colour}
[ -x "$FIND_COLOUR" ] || { echo "SKIP: no find_colour tool" >&2; exit 77; }

# start_weston WIDTH HEIGHT [SCALE]: an X server with weston on it, its output WIDTH x HEIGHT
# of its own units (SCALE screen pixels each); WAYLAND_DISPLAY names it, WESTON_PID is its pid.
start_weston() {
  local w=$1 h=$2 scale=${3:-1}
  start_x $((w * scale + 100)) $((h * scale + 100))
  export XDG_RUNTIME_DIR=$WORK/run
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  # No panel, no on-screen keyboard, no screen blanking: the output is the game's alone, black
  # where the game is not.
  printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff000000\n[input-method]\npath=/bin/true\n' \
    >"$WORK/weston.ini"
  weston --backend=x11-backend.so --socket=wayland-kalotta --width="$w" --height="$h" --scale="$scale" \
    --config="$WORK/weston.ini" >"$WORK/weston.log" 2>&1 &
  WESTON_PID=$!
  PIDS+=($WESTON_PID)
  guard $WESTON_PID
  wait_until 20 test -S "$XDG_RUNTIME_DIR/wayland-kalotta" || fail "weston did not start: $(tail -3 "$WORK/weston.log")"
  export WAYLAND_DISPLAY=wayland-kalotta
  OUTSIDE="$((w * scale + 50)) $((h * scale + 50))" INSIDE="$((w * scale - 10)) $((h * scale - 10))"
}

# wayland_game [ARGS...]: runs the game speaking Wayland only (no X display in its environment).
# In the sanitizer build its leak check is off: SDL loads Mesa's EGL for every Wayland window
# (also one that never draws with it) and unloads it at the end, and Mesa keeps what its
# one-time set-up took; after the unload those reports cannot even be named. Every other
# check of the sanitizers stays on, and the X11 tests keep the leak check.
wayland_game() {
  unset DISPLAY
  [ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS=${ASAN_OPTIONS//detect_leaks=1/detect_leaks=0}
  exec "$WORK/game/kalotta" "$@"
}
# start_wayland_game [ARGS...]: the game in the background; its pid in GAME_PID, its output in
# $WORK/game.out.
start_wayland_game() {
  ( wayland_game "$@" ) >"$WORK/game.out" 2>&1 &
  keep_game $!
}

# wait_corner [seconds]: the main window's top-left corner (its frame's light green, the first
# such pixel on the black output) into CX CY. The compositor tells no client where its
# windows are, so the screen does.
corner_found() {
  local at
  at=$(timeout 10 "$FIND_COLOUR" 00bb00) || return 1
  read -r CX CY <<<"$at"
}
# Once a window is on the output, weston's X window is surely there: weston follows the pointer
# only from its entering that window, and the X server starts with it inside, so it is moved out
# and back in.
wait_corner() {
  wait_until "${1:-30}" corner_found || return 1
  # shellcheck disable=SC2086
  [ -n "${OUTSIDE:-}" ] && xdotool mousemove $OUTSIDE mousemove $INSIDE
  OUTSIDE=""
}
