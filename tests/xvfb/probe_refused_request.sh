#!/usr/bin/env bash
# A request the server refuses (the focus for a window that is not viewable: BadMatch; for one
# that has gone: BadWindow) is said once on stderr and the program lives on, instead of ending
# with Xlib's report and status 1.
. "$(dirname "$0")/probe_lib.sh"

status=0
"$PROBE" --log "$WORK/probe.log" --refused-focus 2>"$WORK/probe.err" || status=$?
[ "$status" = 0 ] || fail "the probe ended with $status: $(cat "$WORK/probe.err")"
grep -q '^focus refused: still running' "$WORK/probe.log" || fail "no log line: $(cat "$WORK/probe.log")"
for error in BadMatch BadWindow; do
  [ "$(grep -c "^kalotta: .*refused a request ($error, X_SetInputFocus)" "$WORK/probe.err")" = 1 ] ||
    fail "$error is not said once: $(cat "$WORK/probe.err")"
done
[ "$(grep -c . "$WORK/probe.err")" = 2 ] || fail "more on stderr: $(cat "$WORK/probe.err")"
echo ok
