# A player that plays on by itself, on X11 or Wayland alike, for the long-play memory checks:
# levels started with the start button, the solver's shots (from above and below, with their
# explosions) to each level's end, random shots against the clock until its time runs out, the
# level-done, time-up and info-error windows closed by their buttons, and the pointer moving
# all the while. AUTOPLAY_FOCUS, if set, is a command that gives the main window the keyboard
# before each level (without a window manager nothing else gives it back on X11). The main window stands at CX, CY (set WX0, WY0 to the same) with a time limit
# on (Zeit=1) and no info document beside the game. Sourced after game_lib.sh.
SOLVER=${SOLVER:-$(dirname "$GAME")/flow_solver}
for level in 1 2 3; do
  "$SOLVER" "$level" >"$WORK/shots$level" || fail "the solver found no way through level $level"
done
LEVEL=1 SHOTS=0 EXPLOSIONS=0 LEVELS_DONE=0 TIME_UPS=0 INFO_ERRORS=0

# The windows' top-left corners in the main window and their frames' light colours.
done_up() { pixel_is $((CX + 161)) $((CY + 387)) cccc00; }
time_up() { pixel_is $((CX + 148)) $((CY + 381)) 0033ee; }
info_up() { pixel_is $((CX + 93)) $((CY + 369)) ee3300; }
ended() { done_up || time_up; }
not_bare() { [ "$(pixel $((CX + 13 + 30)) $((CY + 162 + 29)))" != 141420 ]; }
autoplay_click() { xdotool mousemove $((CX + $1)) $((CY + $2)) mousemove_relative 1 0 click 1; }

# start_level: the start button on an idle board, and the slide-in.
start_level() {
  ${AUTOPLAY_FOCUS:-true}
  autoplay_click $((824 + 69)) $((221 + 17))
  wait_until 20 not_bare || fail "the start button started no level ($LEVELS_DONE levels done, $TIME_UPS time-ups)"
}
# close_end: closes the level-done or time-up window that ended the level by its button.
close_end() {
  wait_until "${1:-10}" ended || return 1
  if done_up; then
    autoplay_click $((161 + 436 + 19)) $((387 + 19 + 18))
    wait_until 10 eval '! done_up' || fail "the level-done window did not close"
    LEVELS_DONE=$((LEVELS_DONE + 1)) LEVEL=$((LEVEL % 3 + 1))
  else
    autoplay_click $((148 + 462 + 19)) $((381 + 19 + 18))
    wait_until 10 eval '! time_up' || fail "the time-up window did not close"
    TIME_UPS=$((TIME_UPS + 1))
  fi
}
# wiggle: a few pointer motions over the board.
wiggle() {
  for _ in 1 2 3 4 5; do xdotool mousemove $((CX + 100 + RANDOM % 600)) $((CY + 250 + RANDOM % 500)); done
}
# random_shots SECONDS [SHOTS]: random launchers, above and below, with the pointer moving
# between them (after SHOTS of them only the pointer), until a window ends the level (closed
# then) or the seconds have passed.
random_shots() {
  local end=$(($(date +%s) + $1)) left=${2:-100000} top
  while [ "$(date +%s)" -lt "$end" ]; do
    ended && { close_end; return 0; }
    wiggle
    [ "$left" -gt 0 ] || continue
    if [ $((RANDOM % 2)) = 0 ]; then top=71; else top=870; fi
    if shoot "$top" $((RANDOM % 13)) 2; then SHOTS=$((SHOTS + 1)) left=$((left - 1)); fi
  done
  close_end 5 || fail "no level end after $1 s of random shots"
}
# solved_level: the current level by the solver's shots to its level-done window. A shot that
# went astray (a launcher that did not arm within 30 s, as patient as the other shots of the
# tests) ends in random shots against the clock; with the time limit off (Zeit=0 in the
# settings beside the game) nothing but a cleared board could end those, so it fails there.
astray() {
  ! grep -q '^Zeit=0' "$WORK/game/ktmrk" 2>/dev/null || fail "level $LEVEL: $1 ($(played))"
  random_shots 300
}
solved_level() {
  local side col kind top n=0
  start_level
  while read -r side col kind; do
    if [ "$side" = o ]; then top=71; else top=870; fi
    n=$((n + 1))
    shoot "$top" "$col" 30 || { astray "launcher $side $col did not take the solver's shot $n"; return 0; }
    SHOTS=$((SHOTS + 1))
    [ "$kind" = x ] && EXPLOSIONS=$((EXPLOSIONS + 1))
  done <"$WORK/shots$LEVEL"
  close_end 30 || astray "no level-done window after the solver's $n shots"
}
# timed_out_level [SHOTS]: a level of random shots (30 unless given) until its time runs out;
# they are too few to clear it (a hundred and more clear level 1 at times).
timed_out_level() {
  start_level
  random_shots 300 "${1:-30}"
}
# info_error: the info button without an info document, and the window that says so closed.
info_error() {
  autoplay_click 833 37
  wait_until 10 info_up || fail "no info-error window"
  autoplay_click $((93 + 590)) $((369 + 37))
  wait_until 10 eval '! info_up' || fail "the info-error window did not close"
  INFO_ERRORS=$((INFO_ERRORS + 1))
}
# rss PID: its resident memory in kB.
rss() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
played() { echo "$LEVELS_DONE levels done, $TIME_UPS time-ups, $SHOTS shots, $EXPLOSIONS solver explosions, $INFO_ERRORS info-error windows"; }
