# What both families of real-window tests share: time limits on the X tools, the one way to
# wait (for what a test checks, never for a fixed time), windows by name and screen pixels.
# Sourced by game_lib.sh and probe_lib.sh.

# xdotool and import can block for good when a window comes or goes under them; no call of
# theirs may outlast its moment, so each one gets a time limit (a hang then shows as a failure).
XDOTOOL_BIN=$(command -v xdotool || true)
IMPORT_BIN=$(command -v import || true)
# One that runs out says so: under set -e the test would otherwise end there without a word.
limited() {
  local limit=$1 rc=0
  shift
  timeout "$limit" "$@" || rc=$?
  [ "$rc" != 124 ] || echo "$(basename "$1") ${*:2} did not end within $limit s" >&2
  return "$rc"
}
xdotool() { limited 5 "$XDOTOOL_BIN" "$@"; }
import() { limited 20 "$IMPORT_BIN" "$@"; }

# wait_until SECONDS COMMAND [ARGS...]: runs COMMAND until it succeeds (every 20 ms, or WAIT_POLL); fails
# when SECONDS have passed first. Limits are generous: under a loaded machine things come late,
# and waiting costs only the time the thing takes.
wait_until() {
  # The shell's own clock in microseconds: a date process at every look costs more than a quick
  # look. WAIT_POLL sets the pause between looks (0.02 s).
  local end=$((${EPOCHREALTIME/[.,]/} + $1 * 1000000))
  shift
  until "$@"; do
    [ "${EPOCHREALTIME/[.,]/}" -lt "$end" ] || return 1
    sleep "${WAIT_POLL:-0.02}"
  done
}

# wait_window NAME_REGEX [seconds]: id of the first visible window whose name matches.
visible_window() { WINDOW_ID=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true); [ -n "$WINDOW_ID" ]; }
wait_window() {
  wait_until "${2:-10}" visible_window "$1" || return 1
  echo "$WINDOW_ID"
}
# wait_class CLASS_REGEX [seconds]: the same by the window's class (the instance part of
# WM_CLASS). A search is asked again rather than trusted once: while the program starts, a window
# of its own can go between xdotool's listing and its look at it, and that search then fails.
visible_class() { WINDOW_ID=$(xdotool search --onlyvisible --classname "$1" 2>/dev/null | head -1 || true); [ -n "$WINDOW_ID" ]; }
wait_class() {
  wait_until "${2:-10}" visible_class "$1" || return 1
  echo "$WINDOW_ID"
}

# pixel X Y: the screen pixel at (X, Y) as rrggbb.
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -1 \
    | grep -o '#[0-9A-Fa-f]\{6\}' | head -1 | tr -d '#' | tr 'A-F' 'a-f'
}

# wait_pixel X Y RRGGBB WHAT [seconds]: the pixel takes the colour (a window can be on the
# screen a moment before it is painted, longer in a sanitizer build), or the test fails.
# expect_pixel is the same: a pixel is never read just once.
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
wait_pixel() {
  wait_until "${5:-10}" pixel_is "$1" "$2" "$3" || fail "pixel ($1, $2) is $(pixel "$1" "$2"), expected $3 ($4)"
}
expect_pixel() { wait_pixel "$@"; }

# wait_exit PID [seconds]: waits for the process to end; its exit code in EXIT_CODE.
wait_exit() {
  wait_until "${2:-10}" eval "! kill -0 $1 2>/dev/null" || return 1
  EXIT_CODE=0
  wait "$1" || EXIT_CODE=$?
}
