# Shared steps of the real-program tests: a private X server, the game started in a scratch
# home, waiting for windows, reading screen pixels. Sourced by the game_*.sh tests.
set -euo pipefail

GAME=${GAME:?set GAME to the kalotta executable}
# The single-instance guard is an abstract socket, which lives in a network namespace: in one of
# its own (where the system lets us make one) the test neither sees nor disturbs another game
# of this user. Everything of the test then runs in it.
if [ -z "${KALOTTA_TEST_NETNS:-}" ] && unshare -n true 2>/dev/null; then
  export KALOTTA_TEST_NETNS=1
  exec unshare -n bash "$0" "$@"
fi
for tool in xdotool import; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done
. "$(dirname "${BASH_SOURCE[0]}")/x_lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb_lib.sh"
WORK=$(mktemp -d)
# The main window's caption: "Kalotta" and a no-break space (the window title bytes vary with the property read).
MAIN_NAME='^Kalotta.+$'
PIDS=()
WATCHERS=()

cleanup() {
  stop_jobs "${WATCHERS[@]}"
  stop_jobs "${PIDS[@]}"
  rm -rf "$WORK"
}
trap cleanup EXIT

# guard PID: ends PID too if this script is killed without running its clean-up (a test
# runner's time-out), so no X server or game outlives its test.
guard() {
  local script=$$ child=$1 began
  began=$(start_time "$1") || return 0
  # tail --pid returns when the script has ended.
  ( trap '' HUP; tail --pid="$script" -f /dev/null
    [ "$(start_time "$child")" = "$began" ] && kill "$child" ) >/dev/null 2>&1 &
  WATCHERS+=($!)
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# start_x WIDTH HEIGHT [wm]: a server of its own (free display number), optionally openbox.
start_x() {
  local rc=0 p from=${#XVFB_PIDS[@]}
  start_xvfb "$1x$2" "${3:-}" || rc=$?
  for p in "${XVFB_PIDS[@]:from}"; do
    PIDS+=("$p")
    guard "$p"
  done
  [ "$rc" = 77 ] && exit 77
  [ "$rc" = 0 ] || fail "the X server or its window manager did not start"
}

# A scratch home with its own settings place, and a copy of the game beside its document.
prepare_game() {
  mkdir -p "$WORK/home" "$WORK/game"
  cp "$GAME" "$WORK/game/kalotta"
  [ -f "$(dirname "$GAME")/KT_INFO.pdf" ] && cp "$(dirname "$GAME")/KT_INFO.pdf" "$WORK/game/"
  export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config
  export SDL_AUDIODRIVER=dummy
}

# keep_game PID: a game just started in the background is GAME_PID and ends with the test.
keep_game() {
  GAME_PID=$1
  PIDS+=($GAME_PID)
  guard $GAME_PID
}
# start_game [ARGS...]: runs the game in the background, its output in $WORK/game.out.
start_game() {
  "$WORK/game/kalotta" "$@" >"$WORK/game.out" 2>&1 &
  keep_game $!
}

# expect_file FILE LINES...: the file comes to hold exactly these lines, each with CR LF.
crlf() { printf '%s\r\n' "$@"; }
file_is() { [ -f "$1" ] && [ "$(od -An -c <"$1")" = "$(crlf "${@:2}" | od -An -c)" ]; }
expect_file() {
  wait_until 10 file_is "$@" && return 0
  [ -f "$1" ] || fail "no file $1 (expected: ${*:2})"
  fail "$1 holds: $(od -An -c <"$1" | tr -s ' '), expected: ${*:2}"
}

# quit: Escape ends the game whose main window is WID (given the focus first; without a window
# manager nothing else gives it).
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WID" ] || { xdotool windowfocus "$WID" 2>/dev/null; false; }; }
quit() {
  wait_until 10 focused || fail "the main window did not get the focus"
  xdotool key Escape
  wait_exit "$GAME_PID" 10 || fail "Escape did not end the game"
}

# shoot TOP COLUMN [seconds]: moves onto a launcher of the main window standing at WX0, WY0 (the
# row of launchers TOP pixels below its top) and waits until it shows its lit picture (it arms
# once the last shot is over, also under a pointer that rests on it); then presses it, lets the
# button go only once the launcher shows its pressed picture, and counts the shot as taken only
# once it shows it no more. Only an armed launcher of a game between shots takes a press, and it
# shows pressed until the game has the release: an armed picture read after that is one of after
# the release, never one left on the screen from before it (of the launcher just clicked, or of
# the keyboard's selected one, lit whenever a shot could go). With a plain click, a loaded
# machine's next shot saw such a picture, clicked into the running shot, and the game let that
# click go by, as it should. Returns 1 when the launcher did not arm within the seconds (30) or
# did not take the press.
armed() { pixel_is "$1" $((WY0 + $2 + 10)) 5d802d; }
pressed() { pixel_is "$1" $((WY0 + $2 + 10 + ($2 == 71 ? 0 : 33))) 805f28; } # one below sinks 33 pixels
shoot() {
  local top=$1 col=$2 limit=${3:-30}
  local x=$((WX0 + 13 + 61 * col + 30)) taken=1
  xdotool mousemove "$x" $((WY0 + top + 45))
  xdotool mousemove_relative -- 1 0 # a real motion: the launcher is entered
  if wait_until "$limit" armed $((x + 1)) "$top"; then
    xdotool mousedown 1
    wait_until 30 pressed $((x + 1)) "$top" && taken=0
    xdotool mouseup 1
    [ "$taken" = 1 ] || wait_until 30 eval "! pressed $((x + 1)) $top" \
      || fail "launcher $top $col still shows pressed 30 s after its release"
  fi
  # FAILSHOT=<file.png> keeps a picture of the screen for a launcher that did not take its shot.
  [ "$taken" = 0 ] || [ -z "${FAILSHOT:-}" ] || import -window root "$FAILSHOT"
  return "$taken"
}

# zoomed Z V: a window coordinate V at Z percent, as the screen shows it (rounded).
zoomed() { echo $(((2 * $2 * $1 + 100) / 200)); }

# launcher_lit COLUMN [ZOOM]: the launcher above the board at COLUMN, in the main window standing
# at WX0, WY0 and drawn at ZOOM percent (100), shows its lit picture. It is read where that picture
# is one colour over 17 x 4 window pixels (the resting one is 006633 there), so an interpolated
# zoom shows the same colour as a pixel-for-pixel one.
launcher_lit() {
  local z=${2:-100} left=$((13 + 61 * $1))
  pixel_is $((WX0 + $(zoomed "$z" $((left + 19))))) $((WY0 + $(zoomed "$z" $((71 + 23))))) 50a63d
}

# wait_free COLUMN [ZOOM]: waits until the game has handled all the input sent to it so far and
# is free for the next shot (no slide-in of a level, no shot, refill or explosion runs): moves
# the pointer onto the launcher above COLUMN and waits until it lights. Returns 1 when it did not
# within 30 s. Call it only while that launcher is not lit (the pointer was elsewhere, or a
# slide-in or a shot was seen to start), and not for the keyboard's selected launcher, which
# lights by itself.
# Why this is sound where two equal looks at the board are not (a game that did not get the CPU
# between them changes nothing either): the launcher under the pointer lights only while the game
# is free and not greyed, when it handles a motion onto it or refreshes the pointer on becoming
# free. The motions sent here come after every earlier input of the test on the one pointer and
# are handled in that order, so the picture that shows the launcher lit was drawn after that
# input was handled and after the last frame of anything it started. A starved game only makes
# the wait longer. The motion is repeated while waiting: a game that becomes free without a
# refresh (its grey cover lifting) lights the launcher at the next one.
free_at() {
  launcher_lit "$@" && return 0
  xdotool mousemove_relative -- -1 0 mousemove_relative 1 0
  return 1
}
wait_free() {
  local z=${2:-100} left=$((13 + 61 * $1))
  xdotool mousemove $((WX0 + $(zoomed "$z" $((left + 30))))) $((WY0 + $(zoomed "$z" $((71 + 45))))) mousemove_relative 1 0
  wait_until 30 free_at "$1" "$z"
}

# Window geometry: sets WX WY WW WH.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
}

# wait_drawn ID: the main window with this id is on the screen with its picture (its frame's
# light outer corner), and active (not greyed by a cover). Sets WX WY WW WH.
main_drawn() { geometry "$1" && pixel_is "$WX" "$WY" 00bb00; }
wait_drawn() { wait_until 10 main_drawn "$1" || fail "the main window was not drawn (corner $(pixel "$WX" "$WY"))"; }


# drag_by_50_30 X Y LOCATE XVAR YVAR SECONDS WHAT: holds the left button at screen X, Y and
# moves the pointer by 50, 30 in five steps, until LOCATE (a command that sets the variables
# named XVAR and YVAR to the window's place) finds the window 50, 30 further; a move that came
# before the window manager or the compositor took over is made again. Then releases. Fails
# naming WHAT when the window does not arrive.
drag_by_50_30() {
  local locate=$3 xv=$4 yv=$5 x0=${!4} y0=${!5}
  xdotool mousemove "$1" "$2" mousemove_relative 1 0 mousedown 1
  for _ in 1 2 3 4 5; do xdotool mousemove_relative 10 6; done
  arrived() {
    "$locate" && [ "${!xv},${!yv}" = "$((x0 + 50)),$((y0 + 30))" ] && return 0
    xdotool mousemove_relative -- -1 0 mousemove_relative 1 0
    return 1
  }
  wait_until "$6" arrived || fail "$7 moved from $x0,$y0 to ${!xv},${!yv}, not by 50,30"
  xdotool mouseup 1
}

# The Windows build runs these same tests on kalotta.exe under Wine (tests/wine/).
if [ -n "${KALOTTA_WINE_TESTS:-}" ]; then . "$(dirname "${BASH_SOURCE[0]}")/../wine/wine_lib.sh"; fi
