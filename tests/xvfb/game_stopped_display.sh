#!/usr/bin/env bash
# A display server that stops answering (SIGSTOP) at each stage of a game's life, on X11 (the
# first argument: x11) or on weston (weston): the game ends within a few seconds with one line
# on stderr and code 1 wherever it waits for the server, and SIGTERM or SIGINT end it at once
# while the server stays stopped, also when the game waits for nothing but events.
#
# Each stage is taken at a sign: the game's connection to the server, its main window drawn,
# a level in play (its clock then draws every second). At the sign the game is frozen first, so
# that what the test looks at is where the game stands; then the server is stopped and the game
# goes on.
. "$(dirname "$0")/game_lib.sh"
SERVER_KIND=${1:?usage: $0 x11|weston}
command -v ss >/dev/null 2>&1 || { echo "SKIP: ss (iproute2) is not installed" >&2; exit 77; }
if [ "$SERVER_KIND" = weston ]; then
  . "$(dirname "$0")/wayland_lib.sh"
  start_weston 1300 1150
  SERVER_PID=$WESTON_PID
else
  start_x 1280 1024
  SERVER_PID=${XVFB_PIDS[0]}
fi
prepare_game
# A stopped server takes no signal but SIGCONT: it is let go before the clean-up ends it.
trap 'kill -CONT "$SERVER_PID" 2>/dev/null; cleanup' EXIT

run_game() {
  if [ "$SERVER_KIND" = weston ]; then start_wayland_game; else start_game; fi
}
# The game's connection to the server is up (the only connected stream socket it has).
connected() { ss -xpH state established 2>/dev/null | grep -q "pid=$GAME_PID,"; }
# The main window is on the screen with its picture; its corner then in CX CY.
drawn() {
  if [ "$SERVER_KIND" = weston ]; then
    corner_found
  else
    visible_window "$MAIN_NAME" && geometry "$WINDOW_ID" && pixel_is "$WX" "$WY" 00bb00 && CX=$WX CY=$WY
  fi
}
# The feed rows have slid in: a level is in play.
playing() { [ "$(pixel $((CX + 13 + 30)) $((CY + 162 + 29)))" != 141420 ]; }

# stop_at STAGE: the game started anew and brought to STAGE; then frozen, the server stopped
# and the game let go on.
stop_at() {
  run_game
  case $1 in
    connected) wait_until 20 connected || fail "$1: the game never connected: $(cat "$WORK/game.out")" ;;
    drawn | playing)
      wait_until 30 drawn || fail "$1: the main window was not drawn: $(cat "$WORK/game.out")"
      if [ "$1" = playing ]; then
        [ "$SERVER_KIND" = weston ] && wait_corner
        xdotool mousemove $((CX + 893)) $((CY + 238)) mousemove_relative 1 0 click 1
        wait_until 20 playing || fail "$1: no level started"
      fi
      ;;
  esac
  kill -STOP "$GAME_PID"
  STOPPED_DRAWN=no
  drawn && STOPPED_DRAWN=yes
  kill -STOP "$SERVER_PID"
  kill -CONT "$GAME_PID"
}
# server_on: the stopped server goes on, and is ready for the next stage.
server_on() {
  kill -CONT "$SERVER_PID"
  # It answers again: weston takes the game's window off its output, Xvfb a question.
  if [ "$SERVER_KIND" = weston ]; then
    wait_until 20 eval '! corner_found' || fail "the game's window stayed on weston's output"
  else
    xdotool getmouselocation >/dev/null || fail "the X server does not answer after SIGCONT"
  fi
}

# ends_silent STAGE: the game ends by itself with code 1 and one line that names the silent
# display, within the watch's five seconds and the second until its next wait.
ends_silent() {
  local began=${EPOCHREALTIME/[.,]/}
  wait_exit "$GAME_PID" 15 || fail "$1: the game still runs 15 s after the server stopped"
  echo "$SERVER_KIND, $1: ended after $(((${EPOCHREALTIME/[.,]/} - began) / 1000)) ms"
  [ "$EXIT_CODE" = 1 ] || fail "$1: exit code $EXIT_CODE: $(cat "$WORK/game.out")"
  [ "$(grep -c . "$WORK/game.out")" = 1 ] && grep -q '^kalotta: .*antwortet nicht' "$WORK/game.out" \
    || fail "$1: its output: $(cat "$WORK/game.out")"
}
# ends_by SIGNAL STAGE: the signal ends the game at once, the server still stopped.
ends_by() {
  local began=${EPOCHREALTIME/[.,]/}
  kill -s "$1" "$GAME_PID"
  wait_exit "$GAME_PID" 3 || fail "$2: SIG$1 did not end the game while the server was stopped"
  echo "$SERVER_KIND, $2: SIG$1 ended it after $(((${EPOCHREALTIME/[.,]/} - began) / 1000)) ms, code $EXIT_CODE"
  [ "$EXIT_CODE" = $((128 + $(kill -l "$1"))) ] || [ "$EXIT_CODE" = 0 ] \
    || fail "$2: SIG$1: exit code $EXIT_CODE: $(cat "$WORK/game.out")"
}

# Before its first picture the game waits for the server's answers; after it, with nothing to
# draw, only for events (a player may leave it alone): there SIGTERM is what ends it.
stop_at connected
if [ "$STOPPED_DRAWN" = yes ]; then ends_by TERM "connected, already drawn"; else ends_silent "during the start"; fi
server_on
stop_at drawn
ends_by TERM "drawn and idle"
server_on
stop_at playing
ends_silent "a level in play"
server_on
stop_at playing
ends_by INT "a level in play"
server_on
echo ok
