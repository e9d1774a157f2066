#!/usr/bin/env bash
# The game on one Wayland compositor (weston, mutter or sway: the first argument): a level
# played to its end; the info-error and level-done windows over the board where the program
# places them; after each is closed the main window is active at once (no grey cover, F2 starts
# a level without a click); another program taking the focus greys it; a second start from the
# desktop entry, with the token a launcher there gets for it, raises the first where the
# compositor offers activation and prints nothing; a compositor that goes ends the game with a
# message.
. "$(dirname "$0")/game_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"
COMPOSITOR=${1:?usage: $0 weston|mutter|sway}
SOLVER=${SOLVER:-$(dirname "$GAME")/flow_solver}
OTHER=${OTHER:-$(dirname "$GAME")/tests/xvfb/wayland_other}
[ -x "$OTHER" ] || { echo "SKIP: no wayland_other tool" >&2; exit 77; }
"$SOLVER" >"$WORK/shots" || fail "the solver found no way through the level"

"start_$COMPOSITOR" 1300 1150
prepare_game
rm -f "$WORK/game/KT_INFO.pdf"
start_wayland_game
wait_corner || fail "no main window on $COMPOSITOR: $(tail -5 "$WORK/game.out")"
wait_placed
WX0=$CX WY0=$CY

# The info-error window (630 x 294): left = 12 + (793 - 630) div 2, top = 162 + (708 - 294) div 2
# in the main window, its frame's light band orange-red, its far corner the dark shade.
click_at 833 37
wait_pixel $((CX + 93)) $((CY + 369)) ee3300 "the info-error window's top-left corner"
expect_pixel $((CX + 93 + 629)) $((CY + 369 + 293)) 600000 "the info-error window's far corner"
[ "$(pixel $((CX + 92)) $((CY + 368)))" != ee3300 ] || fail "the info-error window is not at its place"
click_at $((93 + 590)) $((369 + 37))
info_gone() { ! pixel_is $((CX + 93)) $((CY + 369)) ee3300; }
wait_until 10 info_gone || fail "the close button did not hide the info-error window"
closed_and_active "info-error window"

# The level, started by F2 above: the solver's shots to its end.
not_bare() { [ "$(pixel $((CX + 13 + 30)) $((CY + 162 + 29)))" != 141420 ]; }
wait_until 20 not_bare || fail "no ball in the top feed row after F2"
n=0
while read -r side col _; do
  if [ "$side" = o ]; then top=71; else top=870; fi
  n=$((n + 1))
  shoot "$top" "$col" || fail "launcher $side $col did not take shot $n"
  if [ "$n" = 4 ]; then
    wait_until 30 armed $((CX + 13 + 61 * col + 31)) "$top" || fail "launcher $side $col did not arm again after shot $n"
  fi
done <"$WORK/shots"

# The level-done window (495 x 258): left = 12 + (793 - 495) div 2, top = 162 + (708 - 258) div 2.
wait_pixel $((CX + 161)) $((CY + 387)) cccc00 "the level-done window's top-left corner (after $n shots)"
expect_pixel $((CX + 161 + 494)) $((CY + 387 + 257)) 666600 "the level-done window's far corner"
[ "$(pixel $((CX + 160)) $((CY + 386)))" != cccc00 ] || fail "the level-done window is not at its place"
click_at $((161 + 436 + 19)) $((387 + 19 + 18))
done_gone() { ! pixel_is $((CX + 161)) $((CY + 387)) cccc00; }
wait_until 10 done_gone || fail "the close button did not hide the level-done window"
closed_and_active "level-done window"

# Another program takes the focus: the game greys and pauses. A click there gets a launcher's
# activation token for the second start.
"$OTHER" >"$WORK/other.out" 2>"$WORK/other.err" &
PIDS+=($!)
other_found() { local at; at=$(timeout 10 "$FIND_COLOUR" ff00ff 100) || return 1; read -r OX OY <<<"$at"; }
wait_until 10 other_found || fail "the other program's window did not show"
# Where it covers the main window's top-left corner, the far one tells.
if [ "$OX" -le "$CX" ] && [ "$OY" -le "$CY" ] && [ $((OX + 200)) -gt "$CX" ] && [ $((OY + 150)) -gt "$CY" ]; then
  PX=$((CX + 992)) PY=$((CY + 980)) LIT=004400
fi
greyed() { local p; p=$(pixel "$PX" "$PY"); [ "${p:0:2}" = "${p:2:2}" ] && [ "${p:2:2}" = "${p:4:2}" ] && [ "$p" != 000000 ]; }
wait_until 20 greyed || fail "no grey cover when another program took the focus ($(pixel "$PX" "$PY"))"
xdotool mousemove $((OX + 100)) $((OY + 75)) mousemove_relative 1 0 click 1
wait_until 10 test -s "$WORK/other.out" || fail "the other program got no answer to its token request"
token=$(head -1 "$WORK/other.out")

# The launcher starts the entry's command line, and hands on the token only where the entry
# asks for startup notification (GLib's and KDE's launchers do no more).
entry=${DESKTOP_ENTRY:?the desktop entry to launch from}
grep -qx 'StartupNotify=true' "$entry" || fail "the desktop entry does not ask for startup notification"
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$entry")
[ "$exec_line" = kalotta ] || fail "the desktop entry starts \"$exec_line\""
( [ "$token" = none ] || [ "$token" = refused ] || export XDG_ACTIVATION_TOKEN=$token DESKTOP_STARTUP_ID=$token
  wayland_game ) >"$WORK/second.out" 2>&1 &
second=$!
PIDS+=($second)
wait_exit "$second" 20 || fail "the second start did not end"
[ "$EXIT_CODE" = 0 ] || fail "the second start ended with $EXIT_CODE"
[ ! -s "$WORK/second.out" ] || fail "the second start printed: $(cat "$WORK/second.out")"
if [ "$token" = none ]; then
  echo "$COMPOSITOR has no activation: the first window cannot be raised"
else
  [ "$token" != refused ] || fail "$COMPOSITOR refused the launcher an activation token"
  wait_until 20 lit || fail "the second start did not raise the first (its corner $(pixel "$PX" "$PY"))"
fi
kill -0 "$GAME_PID" || fail "the game ended"

# The compositor goes: the game ends, saying why.
kill "$COMPOSITOR_PID"
wait_exit "$GAME_PID" 20 || fail "the game outlived its compositor"
[ "$EXIT_CODE" = 1 ] || fail "exit code $EXIT_CODE after the compositor went"
grep -q "Verbindung zum Wayland-Compositor" "$WORK/game.out" || fail "no word of the compositor's end: $(tail -3 "$WORK/game.out")"
echo "ok: $COMPOSITOR, $n shots"
