# The game on a Wayland compositor drawing into a private X server: weston (its X11 backend;
# the headless one has no input seat), GNOME's mutter (nested) or sway (wlroots' X11 backend).
# Sourced after game_lib.sh by the wayland_*.sh tests.
FIND_COLOUR=${FIND_COLOUR:-$(dirname "$GAME")/tests/xvfb/find_colour}
[ -x "$FIND_COLOUR" ] || { echo "SKIP: no find_colour tool" >&2; exit 77; }

# start_weston WIDTH HEIGHT [SCALE]: an X server with weston on it, its output WIDTH x HEIGHT
# of its own units (SCALE screen pixels each); WAYLAND_DISPLAY names it, WESTON_PID is its pid.
start_weston() {
  local w=$1 h=$2 scale=${3:-1}
  command -v weston >/dev/null 2>&1 || { echo "SKIP: weston is not installed" >&2; exit 77; }
  start_x $((w * scale + 100)) $((h * scale + 100))
  export XDG_RUNTIME_DIR=$WORK/run
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  # No panel, no on-screen keyboard, no screen blanking: the output is the game's alone, black
  # where the game is not.
  printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff000000\n[input-method]\npath=/bin/true\n' \
    >"$WORK/weston.ini"
  weston --backend=x11-backend.so --socket=wayland-kalotta --width="$w" --height="$h" --scale="$scale" \
    --config="$WORK/weston.ini" >"$WORK/weston.log" 2>&1 &
  WESTON_PID=$! COMPOSITOR_PID=$!
  PIDS+=($WESTON_PID)
  guard $WESTON_PID
  wait_until 20 test -S "$XDG_RUNTIME_DIR/wayland-kalotta" || fail "weston did not start: $(tail -3 "$WORK/weston.log")"
  export WAYLAND_DISPLAY=wayland-kalotta
  OUTSIDE="$((w * scale + 50)) $((h * scale + 50))" INSIDE="$((w * scale - 10)) $((h * scale - 10))"
}

# start_mutter WIDTH HEIGHT: GNOME's compositor, nested in an X server, on a session bus of its
# own; its one output WIDTH x HEIGHT. WAYLAND_DISPLAY names it, COMPOSITOR_PID is its pid.
start_mutter() {
  local w=$1 h=$2
  command -v mutter >/dev/null 2>&1 || { echo "SKIP: mutter is not installed" >&2; exit 77; }
  command -v dbus-run-session >/dev/null 2>&1 || { echo "SKIP: dbus-run-session is not installed" >&2; exit 77; }
  start_x $((w + 100)) $((h + 100))
  export XDG_RUNTIME_DIR=$WORK/run
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  # The session bus's runner starts mutter: its pid is told through a file.
  MUTTER_DEBUG_DUMMY_MODE_SPECS=${w}x$h dbus-run-session -- sh -c 'echo $$ >"$0"; exec "$@"' "$WORK/mutter.pid" \
    mutter --nested --wayland --no-x11 --wayland-display=wayland-kalotta >"$WORK/compositor.log" 2>&1 &
  PIDS+=($!)
  guard $!
  wait_until 30 test -S "$XDG_RUNTIME_DIR/wayland-kalotta" || fail "mutter did not start: $(tail -3 "$WORK/compositor.log")"
  COMPOSITOR_PID=$(cat "$WORK/mutter.pid")
  PIDS+=($COMPOSITOR_PID)
  export WAYLAND_DISPLAY=wayland-kalotta
  OUTSIDE="$((w + 50)) $((h + 50))" INSIDE="$((w - 10)) $((h - 10))"
}

# start_sway WIDTH HEIGHT: sway on wlroots' X11 backend, drawn without a graphics card, its one
# output WIDTH x HEIGHT and black; a window that asks to come to the front with a token gets
# the focus (sway's default only marks it). Sway refuses to run as root: then as nobody.
start_sway() {
  local w=$1 h=$2 as=()
  command -v sway >/dev/null 2>&1 || { echo "SKIP: sway is not installed" >&2; exit 77; }
  start_x $((w + 100)) $((h + 100))
  export XDG_RUNTIME_DIR=$WORK/run
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  printf 'output * mode %dx%d\noutput * bg #000000 solid_color\nfocus_on_window_activation focus\n' "$w" "$h" \
    >"$WORK/sway.cfg"
  if [ "$(id -u)" = 0 ]; then
    chown nobody "$XDG_RUNTIME_DIR"
    chmod a+rx "$WORK"
    chmod a+r "$WORK/sway.cfg"
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  ( unset WAYLAND_DISPLAY; export HOME=$XDG_RUNTIME_DIR WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1
    exec "${as[@]}" sway -c "$WORK/sway.cfg" ) >"$WORK/compositor.log" 2>&1 &
  COMPOSITOR_PID=$!
  PIDS+=($COMPOSITOR_PID)
  guard $COMPOSITOR_PID
  sway_socket() { WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && ls wayland-* 2>/dev/null | grep -v lock | head -1) && [ -n "$WAYLAND_DISPLAY" ]; }
  wait_until 30 sway_socket || fail "sway did not start: $(tail -3 "$WORK/compositor.log")"
  export WAYLAND_DISPLAY
  OUTSIDE="$((w + 50)) $((h + 50))" INSIDE="$((w - 10)) $((h - 10))"
}

# wayland_game [ARGS...]: runs the game speaking Wayland only (no X display in its environment).
wayland_game() {
  unset DISPLAY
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

# wait_placed: the main window in its place at full size (a compositor may show a window
# growing into it first), its corner in CX CY; the frame corner that tells whether it is lit
# in PX PY (LIT its own colour).
placed() { corner_found && pixel_is $((CX + 992)) $((CY + 980)) 004400; }
wait_placed() {
  wait_until 20 placed || fail "the main window did not come to rest on ${COMPOSITOR:-weston}"
  PX=$CX PY=$CY LIT=00bb00
}
# click_at X Y: a click at that point of the main window.
click_at() { xdotool mousemove $((CX + $1)) $((CY + $2)) mousemove_relative 1 0 click 1; }
board() { import -window root -crop "793x708+$((CX + 13))+$((CY + 162))" -depth 8 rgb:- 2>/dev/null | md5sum; }
# lit: the main window's frame corner (PX, PY) in its own colour (LIT), not greyed by the cover.
lit() { pixel_is "$PX" "$PY" "$LIT"; }
# closed_and_active WHAT: after a message window went, the main window has the keys at once:
# no cover comes back, and F2 starts a level (the board changes with the slide-in).
closed_and_active() {
  wait_until 10 lit || fail "the main window stays greyed after the $1 closed ($(pixel "$PX" "$PY"))"
  local before
  before=$(board)
  xdotool key F2
  changed() { [ "$(board)" != "$before" ]; }
  wait_until 10 changed || fail "F2 after the $1 closed started no level"
}

# The pointer over the start button, once the game has asked for its hand there (the compositor
# draws it): white where neither the plain button nor the arrow pointer is. The arrow over the
# plain panel below the choices leaves that spot the panel's green.
# (Looked at with find_colour, which takes a millisecond or two: the motions look thousands of times.)
look_at() { [ "$("$FIND_COLOUR" --at "$1" "$2")" = "$3" ]; }
hand_on_start() { look_at $((CX + 893 + 18)) $((CY + 238 + 12)) ffffff; }
arrow_on_panel() { look_at $((CX + 840 + 18)) $((CY + 640 + 12)) 006633; }
# motions N: N pointer moves over the board's middle, one pixel right and back, through xdotool
# as fast as it sends them, in batches that the game's connection holds even while the game gets
# no CPU. The compositor drops a client whose socket is full: a motion takes 28 bytes, but one
# sent alone takes the kernel's room of about a kilobyte, so a few hundred unread motions may
# fill it (an unpaced flood did so to a sanitizer build starved by a loaded machine). After each
# batch the game has taken every motion before the next goes: the pointer goes onto the start
# button, and the hand the game asks for there can only come after the motions before it, which
# reach it in order. Before each batch the pointer rests on the plain panel below the choices
# until the game has asked for the arrow, so that the hand of the last time is not taken for
# this one's. (A while without CPU would not do: a game that a loaded machine starves of it uses
# none either.)
MOTION_BATCH=200
motions() {
  local left=$1 n=0
  # shown LOOK: LOOK holds within two minutes (a hang), looked at every 2 ms; a game the
  # compositor dropped for falling behind says so at once.
  look_or_gone() { "$@" || ! kill -0 "$GAME_PID" 2>/dev/null; }
  shown() { WAIT_POLL=0.002 wait_until 120 look_or_gone "$@" && kill -0 "$GAME_PID" 2>/dev/null; }
  while [ "$left" -gt 0 ]; do
    if [ "$n" != $((left < MOTION_BATCH ? left : MOTION_BATCH)) ]; then
      n=$((left < MOTION_BATCH ? left : MOTION_BATCH))
      awk -v n="$n" -v x=$((CX + 400)) -v y=$((CY + 450)) -v sx=$((CX + 893)) -v sy=$((CY + 238)) 'BEGIN {
        print "mousemove " x " " y; for (i = 0; i < n; i += 2)
        print "mousemove_relative 1 0\nmousemove_relative -- -1 0"; print "mousemove " sx " " sy }' >"$WORK/moves"
    fi
    xdotool mousemove $((CX + 840)) $((CY + 640))
    shown arrow_on_panel || fail "the game kept the hand pointer over the plain panel: $(tail -3 "$WORK/game.out")"
    timeout 300 "$XDOTOOL_BIN" - <"$WORK/moves" || fail "xdotool could not move the pointer"
    left=$((left - n))
    shown hand_on_start \
      || fail "the game did not take the motions ($left of them still to come): $(tail -3 "$WORK/game.out")"
  done
}

# memory_mark, then memory_kept WHAT: the game's own resident memory (RssAnon), which a leak
# grows, is judged apart from its pictures shared with the compositor (RssShmem), which VmRSS
# counts too: the main window draws into one to three buffers (993 x 981 x 4 bytes), as many as
# the compositor has not yet handed back, and lets the spare ones go only at its next picture,
# so two of them come and go with the moment we look. memory_kept fails when since the mark the
# game's own memory grew by more than 1 MB, or the shared pictures by more than those two
# buffers and 1 MB. In the sanitizer build, whose own bookkeeping grows with every allocation,
# the leak check at the end judges instead.
own_memory() { awk '/^RssAnon:/ {print $2}' "/proc/$GAME_PID/status"; }
shared_memory() { awk '/^RssShmem:/ {print $2}' "/proc/$GAME_PID/status"; }
memory_mark() { OWN_MARK=$(own_memory) SHARED_MARK=$(shared_memory); }
memory_kept() {
  local own shared spare=$((2 * 993 * 981 * 4 / 1024))
  own=$(own_memory) shared=$(shared_memory)
  echo "resident memory: own $OWN_MARK -> $own kB, shared with the compositor $SHARED_MARK -> $shared kB $1"
  [[ "${ASAN_OPTIONS:-}" != *detect_leaks=1* ]] || return 0
  [ $((own - OWN_MARK)) -le 1024 ] || fail "the game's own memory grew by $((own - OWN_MARK)) kB $1"
  [ $((shared - SHARED_MARK)) -le $((spare + 1024)) ] \
    || fail "the pictures shared with the compositor grew by $((shared - SHARED_MARK)) kB $1, more than two spare window buffers"
}
