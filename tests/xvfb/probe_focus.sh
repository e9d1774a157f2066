#!/usr/bin/env bash
# The application's activation: focus moving between two windows of the program is no
# deactivation; focus going to another program is, and coming back activates again.
. "$(dirname "$0")/probe_lib.sh"

start_probe main --bounds 50,50,300,200 --second 400,50,300,200
a=$(wait_window '^Probe$') || fail "no first window"
b=$(wait_window '^Probe 2$') || fail "no second window"
start_probe other --caption Other --bounds 50,400,300,200
o=$(wait_window '^Other$') || fail "no other program's window"

# One taskbar entry per program: the first window's.
xprop -id "$a" _NET_WM_STATE | grep -q SKIP_TASKBAR && fail "the main window has no taskbar entry"
xprop -id "$b" _NET_WM_STATE | grep -q SKIP_TASKBAR || fail "a later window has a taskbar entry of its own"

xdotool windowfocus --sync "$a"
wait_log main '^WindowActivated w=1' || fail "first window not activated"
grep -q '^AppActivated' "$WORK/main.log" || fail "no AppActivated at the first focus"
# A window manager may hand the focus to the other program's window when it appears, and a
# loss of focus is reported late: count from here, once that has settled.
sleep 0.4
deact0=$(count_log main '^AppDeactivated')
act0=$(count_log main '^AppActivated')
xdotool windowfocus --sync "$b"
wait_log main '^WindowActivated w=2' || fail "second window not activated"
sleep 0.4
[ "$(count_log main '^AppDeactivated')" = "$deact0" ] || fail "switching between own windows deactivated the application"
[ "$(count_log main '^AppActivated')" = "$act0" ] || fail "switching between own windows activated it again"

xdotool windowfocus --sync "$o"
for _ in $(seq 100); do [ "$(count_log main '^AppDeactivated')" -gt "$deact0" ] && break; sleep 0.02; done
[ "$(count_log main '^AppDeactivated')" -gt "$deact0" ] || fail "focus to another program did not deactivate"
xdotool windowfocus --sync "$a"
for _ in $(seq 100); do [ "$(count_log main '^AppActivated')" -gt "$act0" ] && break; sleep 0.02; done
[ "$(count_log main '^AppActivated')" = $((act0 + 1)) ] || fail "coming back did not activate"
# The application's activation comes before the window's own.
app=$(grep -nE '^AppActivated' "$WORK/main.log" | tail -1 | cut -d: -f1)
win=$(grep -nE '^WindowActivated w=1' "$WORK/main.log" | tail -1 | cut -d: -f1)
[ -n "$win" ] && [ "$app" -lt "$win" ] || fail "AppActivated not before WindowActivated"

# Closing the window that has the focus gives it back to the program's other window.
xdotool windowfocus --sync "$b"
wait_log main '^WindowActivated w=2' || fail "second window not activated again"
before=$(count_log main '^AppDeactivated')
actives=$(count_log main '^WindowActivated w=1')
xdotool key x
wait_log main '^second hidden' || fail "second window not hidden"
for _ in $(seq 50); do [ "$(count_log main '^WindowActivated w=1')" -gt "$actives" ] && break; sleep 0.02; done
[ "$(count_log main '^WindowActivated w=1')" -gt "$actives" ] || fail "the first window did not get the focus back"
sleep 0.3
[ "$(count_log main '^AppDeactivated')" = "$before" ] || fail "closing one of its windows deactivated the program"

# Shown again (a message window's second showing), the later window still has no taskbar entry
# of its own: a window manager drops the state of a hidden window.
for round in 1 2; do
  xdotool windowfocus --sync "$a"
  shown=$(count_log main '^second shown')
  xdotool key s
  for _ in $(seq 100); do [ "$(count_log main '^second shown')" -gt "$shown" ] && break; sleep 0.02; done
  wait_window '^Probe 2$' >/dev/null || fail "second window not shown again ($round)"
  for _ in $(seq 50); do xprop -id "$b" _NET_WM_STATE | grep -q SKIP_TASKBAR && break; sleep 0.02; done
  xprop -id "$b" _NET_WM_STATE | grep -q SKIP_TASKBAR || fail "shown again ($round), the later window has a taskbar entry"
  xdotool windowfocus --sync "$b"
  hidden=$(count_log main '^second hidden')
  xdotool key x
  for _ in $(seq 100); do [ "$(count_log main '^second hidden')" -gt "$hidden" ] && break; sleep 0.02; done
done
echo ok
