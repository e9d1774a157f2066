#!/usr/bin/env bash
# Key releases carry the virtual-key code and the modifiers held: Escape alone ends the probe
# (as the game's window closes), Escape with Shift, Ctrl or Alt does not.
. "$(dirname "$0")/probe_lib.sh"

start_probe main --bounds 50,50,300,200
id=$(wait_window '^Probe$') || fail "no window"
xdotool windowfocus --sync "$id"
wait_log main '^WindowActivated w=1' || fail "no focus"

for mod in shift:1 ctrl:4 alt:2; do
  xdotool keydown "${mod%%:*}" key Escape keyup "${mod%%:*}"
  wait_log main "^KeyUp w=1 .* shift=${mod##*:} key=27 " || fail "Escape with ${mod%%:*}: no release with shift=${mod##*:}"
  kill -0 "$PROBE_PID" || fail "Escape with ${mod%%:*} closed the window"
done
grep -q '^KeyDown w=1 .* key=16 ' "$WORK/main.log" || fail "Shift key itself not reported as 16"
xdotool key a
wait_log main '^KeyUp w=1 .* shift=0 key=65 ' || fail "letter a not reported as 65"

# Moving the pointer from the program (and back) reports no moves of its own.
xdotool mousemove 150 120
wait_log main '^MouseMove w=1 x=100 y=70 ' || fail "pointer not seen in the window"
moves=$(count_log main '^MouseMove')
xdotool key w
wait_log main '^nudged 150 120$' || fail "nudge not at the pointer: $(grep nudged "$WORK/main.log")"
# A move of the player's own after the nudge: once it is in, the nudge's moves would be too.
xdotool mousemove_relative --sync 1 0
wait_log main '^MouseMove w=1 x=101 y=70 ' || fail "the player's move after the nudge did not arrive"
[ "$(count_log main '^MouseMove')" = $((moves + 1)) ] || fail "the program's own pointer moves came back as moves"
eval "$(xdotool getmouselocation --shell)"
[ "$X,$Y" = "151,120" ] || fail "pointer left at $X,$Y"

xdotool key Escape
wait_exit "$PROBE_PID" 3 || fail "Escape alone did not close the window"
grep -q '^escape closes' "$WORK/main.log" || fail "not closed by Escape"
echo ok
