#!/usr/bin/env bash
# With a window manager: minimising is reported, and restoring after it.
. "$(dirname "$0")/probe_lib.sh"

start_probe main --bounds 100,100,300,200
id=$(wait_window '^Probe$') || fail "no window"
xdotool windowactivate --sync "$id"
wait_log main '^AppActivated' 3 || fail "no activation"
xdotool windowminimize --sync "$id"
wait_log main '^Minimized' 3 || fail "minimising not reported"
wait_log main '^AppDeactivated' 3 || fail "minimising did not deactivate"
xdotool windowactivate --sync "$id"
wait_log main '^Restored' 3 || fail "restoring not reported"
[ "$(count_log main '^Restored')" = 1 ] || fail "restore reported twice"
echo ok
