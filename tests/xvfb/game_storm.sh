#!/usr/bin/env bash
# An input storm: random moves, clicks, drags, wheel turns and keys (the game's own keys among
# them) all over the main window
# (and whatever message window comes up over it) for STORM_SECONDS seconds (default 15). The
# game must live through it, keep saving its settings as whole files, and end cleanly on Escape;
# in the sanitizer build no process may leave a report. STORM_SEED repeats a storm.
. "$(dirname "$0")/game_lib.sh"

seconds=${STORM_SECONDS:-15}
seed=${STORM_SEED:-$$}
RANDOM=$seed
echo "storm of ${seconds} s, seed $seed"

start_x 1920 1080
prepare_game
start_game
WID=$(wait_window "$MAIN_NAME" 30) || fail "no main window: $(cat "$WORK/game.out")"
geometry "$WID"
OX=$WX OY=$WY

# Presses stay below the title strip: the strip drags the window away, and its buttons close,
# minimise or open the info document. The sound button there is clicked on purpose now and then.
TON=(873 37)
rx() { echo $((OX + 5 + RANDOM % (WW - 10))); }
ry() { echo $((OY + 90 + RANDOM % (WH - 95))); }
keys=(space Return Left Right Up Down Home End F2 n m h v l z t Tab a 1 BackSpace shift+Tab ctrl+a)
# Presses and releases of their own: xdotool's "click" waits a tenth of a second each.
press() { echo mousedown "$1" mouseup "$1"; }

batch() {
  local cmd=() k
  for _ in $(seq 25); do
    case $((RANDOM % 12)) in
      0 | 1) cmd+=(mousemove "$(rx)" "$(ry)") ;;
      2) k=${keys[RANDOM % ${#keys[@]}]}; cmd+=(key --delay 5 "$k") ;;
      3 | 4 | 5) cmd+=(mousemove "$(rx)" "$(ry)" $(press 1)) ;;
      6) cmd+=(mousemove "$(rx)" "$(ry)" mousedown 1 mousemove "$(rx)" "$(ry)" mousemove "$(rx)" "$(ry)" mouseup 1) ;;
      7) cmd+=(mousemove "$(rx)" "$(ry)" $(press 3)) ;;
      8) cmd+=($(press 1) $(press 1)) ;;
      9) cmd+=($(press 4) $(press 5)) ;;
      10) k=${keys[RANDOM % ${#keys[@]}]}; cmd+=(key --delay 5 "$k") ;;
      11) [ $((RANDOM % 4)) = 0 ] && cmd+=(mousemove $((OX + TON[0])) $((OY + TON[1])) $(press 1)) || cmd+=(sleep 0.05) ;;
    esac
  done
  xdotool "${cmd[@]}" 2>/dev/null || true
}

end=$((SECONDS + seconds))
batches=0
while [ $SECONDS -lt $end ]; do
  batch
  batches=$((batches + 1))
  kill -0 "$GAME_PID" 2>/dev/null || { wait "$GAME_PID" || true; fail "the game ended during the storm (batch $batches): $(cat "$WORK/game.out")"; }
  # The settings file, when there is one, is always one the game wrote whole.
  if [ -f "$WORK/game/ktmrk" ]; then
    tail -c 2 "$WORK/game/ktmrk" | od -An -c | grep -q '\\r  *\\n' || fail "ktmrk does not end with a whole line"
  fi
done
echo "$batches batches of 25 actions; settings file: $(tr -d '\r' <"$WORK/game/ktmrk" 2>/dev/null | tr '\n' ' ')"

# Escape on the main window ends the game, also while what the last clicks started still runs.
xdotool mousemove $((OX + 900)) $((OY + 700)) 2>/dev/null || true
for _ in 1 2 3; do
  xdotool windowfocus "$WID" 2>/dev/null || true
  xdotool key Escape 2>/dev/null || true
  wait_exit "$GAME_PID" 5 && break
done
kill -0 "$GAME_PID" 2>/dev/null && fail "Escape did not end the game after the storm"
[ "$EXIT_CODE" = 0 ] || fail "the game ended with status $EXIT_CODE: $(cat "$WORK/game.out")"
ls -a "$WORK/game" | grep -q '^\.ktmrk-' && fail "a temporary settings file was left behind"
echo "ok"
