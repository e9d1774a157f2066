#!/usr/bin/env bash
# A display whose socket takes the connection but never answers (X11 and Wayland): the start
# gives up after a few seconds with one line on stderr and code 1, and SIGTERM or SIGINT end it
# at once while it waits.
set -uo pipefail
GAME=${GAME:?set GAME to the kalotta executable}
SILENT_SERVER=${SILENT_SERVER:?set SILENT_SERVER to the silent_server helper}
# The X socket is an abstract one of a network namespace of the test's own.
if [ -z "${KALOTTA_TEST_NETNS:-}" ]; then
  unshare -n true 2>/dev/null || { echo "SKIP: no network namespace of our own here" >&2; exit 77; }
  export KALOTTA_TEST_NETNS=1
  exec unshare -n bash "$0" "$@"
fi
. "$(dirname "$0")/x_lib.sh"
WORK=$(mktemp -d)
SERVER=
trap '[ -n "$SERVER" ] && kill "$SERVER" 2>/dev/null; rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
mkdir -m 700 "$WORK/run"
export HOME=$WORK XDG_CONFIG_HOME=$WORK/.config XDG_RUNTIME_DIR=$WORK/run SDL_AUDIODRIVER=dummy

# silent AT: a silent server at socket AT (its notes in $WORK/server.out).
silent() {
  if [ -n "$SERVER" ]; then
    kill "$SERVER" 2>/dev/null
    wait "$SERVER" 2>/dev/null
  fi
  [ "${1:0:1}" = @ ] || rm -f "$1"
  : >"$WORK/server.out"
  "$SILENT_SERVER" "$1" >"$WORK/server.out" &
  SERVER=$!
  wait_until 10 grep -q listening "$WORK/server.out" || fail "the silent server did not start at $1"
}
connected() { grep -q accepted "$WORK/server.out"; }

# display | environment | silent socket
cases=(
  "X11|DISPLAY=:77|@/tmp/.X11-unix/X77"
  "Wayland|WAYLAND_DISPLAY=silent-0|$WORK/run/silent-0"
)
for c in "${cases[@]}"; do
  IFS='|' read -r what setting socket <<<"$c"
  silent "$socket"
  env -u DISPLAY -u WAYLAND_DISPLAY "$setting" timeout -s KILL 60 "$GAME" >/dev/null 2>"$WORK/err"
  rc=$?
  [ "$rc" = 1 ] || fail "$what: exit code $rc (stderr: $(cat "$WORK/err"))"
  connected || fail "$what: the game never reached the silent display"
  [ "$(wc -l <"$WORK/err")" = 1 ] && grep -q '^kalotta: .*antwortet nicht' "$WORK/err" ||
    fail "$what: stderr: $(cat "$WORK/err")"
  for sig in TERM INT; do
    silent "$socket"
    env -u DISPLAY -u WAYLAND_DISPLAY "$setting" "$GAME" >/dev/null 2>&1 &
    game=$!
    wait_until 10 connected || fail "$what: the game never reached the silent display"
    kill -s "$sig" "$game"
    wait_exit "$game" 2 || { kill -9 "$game"; fail "$what: SIG$sig did not end the waiting start"; }
    [ "$EXIT_CODE" = $((128 + $(kill -l "$sig"))) ] || fail "$what: SIG$sig: exit code $EXIT_CODE"
  done
done
echo ok
