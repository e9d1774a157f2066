#!/usr/bin/env bash
# A message posted to a window that has just been destroyed (SDL's wake-up from another thread
# can meet the end of the program so) is dropped: the program lives on instead of ending with
# Xlib's "BadWindow" report and status 1.
. "$(dirname "$0")/probe_lib.sh"

status=0
"$PROBE" --log "$WORK/probe.log" --post-to-gone-window 2>"$WORK/probe.err" || status=$?
[ "$status" = 0 ] || fail "the probe ended with $status: $(cat "$WORK/probe.err")"
grep -q '^posted to a gone window: still running' "$WORK/probe.log" || fail "no log line: $(cat "$WORK/probe.log")"
# The answer read after the display's end (SDL's own handler is gone then).
grep -q '^posted to a gone window at the end: still running' "$WORK/probe.log" ||
  fail "no log line for the end: $(cat "$WORK/probe.log")"
echo ok
