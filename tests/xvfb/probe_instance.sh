#!/usr/bin/env bash
# One instance per user: a second start while the first is minimised asks it to come back and
# ends at once; the first restores and raises its window. A first instance killed without
# cleaning up leaves nothing that stops the next start.
. "$(dirname "$0")/probe_lib.sh"

name="probe-instance-$$-$RANDOM"
caption=$'Probe\u00a0'
start_probe first --instance "$name" --caption "$caption" --bounds 100,100,300,200
id=$(wait_caption "$caption") || fail "no window"
xdotool windowactivate --sync "$id"
xdotool windowminimize --sync "$id"
wait_log first '^Minimized' 3 || fail "not minimised"

"$PROBE" --log "$WORK/second.log" --instance "$name" --caption "$caption" &
second=$!
wait_exit "$second" 5 || fail "the second start did not end"
[ "$EXIT_CODE" = 0 ] || fail "the second start ended with $EXIT_CODE"
grep -q '^second instance: asked ok' "$WORK/second.log" || fail "second start: $(cat "$WORK/second.log")"
wait_log first "^RaiseRequest .*text=$caption\$" 3 || fail "the first got no raise request"
wait_log first '^Restored' 3 || fail "the first did not restore"
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ]; }
wait_until 10 active || fail "the first window is not the active one"
[ "$(xdotool search --name '^Probe' | wc -l)" = 1 ] || fail "more than one window"

kill -9 "$PROBE_PID"
wait "$PROBE_PID" 2>/dev/null || true
start_probe third --instance "$name" --caption "$caption" --bounds 100,100,300,200
grep -q '^ready' "$WORK/third.log" || fail "a start after a crashed instance did not become the first"
echo ok
