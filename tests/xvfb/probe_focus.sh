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

# A window manager may hand the focus to the other program's window when it appears: count
# from the moment the first window holds the focus and the program has said so last.
settled_on_a() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$a" ] || xdotool windowfocus --sync "$a" 2>/dev/null || true
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$a" ] \
    && [ "$(grep -E '^(AppActivated|AppDeactivated|WindowActivated)' "$WORK/main.log" | tail -1 | cut -d' ' -f1,2)" = "WindowActivated w=1" ]
}
wait_until 10 settled_on_a || fail "first window not activated"
grep -q '^AppActivated' "$WORK/main.log" || fail "no AppActivated at the first focus"
deact0=$(count_log main '^AppDeactivated')
act0=$(count_log main '^AppActivated')
xdotool windowfocus --sync "$b"
wait_log main '^WindowActivated w=2' || fail "second window not activated"

# Then to another program: exactly one deactivation since the count, so the switch between
# the program's own windows (which came first) made none, nor an activation.
deactivated_more() { [ "$(count_log main '^AppDeactivated')" -gt "$1" ]; }
xdotool windowfocus --sync "$o"
wait_until 10 deactivated_more "$deact0" || fail "focus to another program did not deactivate"
[ "$(count_log main '^AppDeactivated')" = $((deact0 + 1)) ] || fail "switching between own windows deactivated the application"
[ "$(count_log main '^AppActivated')" = "$act0" ] || fail "switching between own windows activated it again"
activated_more() { [ "$(count_log main '^AppActivated')" -gt "$1" ]; }
xdotool windowfocus --sync "$a"
wait_until 10 activated_more "$act0" || true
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
first_active_more() { [ "$(count_log main '^WindowActivated w=1')" -gt "$1" ]; }
wait_until 10 first_active_more "$actives" || fail "the first window did not get the focus back"

# Shown again (a message window's second showing), the later window still has no taskbar entry
# of its own: a window manager drops the state of a hidden window.
for round in 1 2; do
  xdotool windowfocus --sync "$a"
  xdotool key s
  wait_log main "^second shown \\($round\\)" || fail "second window not asked to show again ($round)"
  wait_window '^Probe 2$' >/dev/null || fail "second window not shown again ($round)"
  off_taskbar() { xprop -id "$b" _NET_WM_STATE | grep -q SKIP_TASKBAR; }
  wait_until 10 off_taskbar || fail "shown again ($round), the later window has a taskbar entry"
  xdotool windowfocus --sync "$b"
  xdotool key x
  wait_log main "^second hidden \\($((round + 1))\\)" || fail "second window not hidden again ($round)"
done

# None of this deactivated the program: the next deactivation is the first since the count.
xdotool windowfocus --sync "$o"
wait_until 10 deactivated_more "$before" || fail "focus to another program did not deactivate"
[ "$(count_log main '^AppDeactivated')" = $((before + 1)) ] || fail "closing or showing one of its windows deactivated the program"
echo ok
