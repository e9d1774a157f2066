#!/usr/bin/env bash
# The volume slider scales the program's own sound output: the real program, started with a
# saved loudness, plays its start sound through SDL's disk audio driver; the loudest sample
# scales with the loudness (p x 655 of 65535), and nothing is heard with the sound off (the
# device then never opens, and no output file is written).
. "$(dirname "$0")/game_lib.sh"

start_x 1920 1080
prepare_game

# peak FILE: the largest absolute value of the signed 16-bit samples in the file.
peak() {
  [ -e "$1" ] || { echo 0; return; } # the device never opened: nothing was heard
  od -An -v -td2 -w2 "$1" | awk 'BEGIN { m = 0 } { v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m }'
}
# play LINES...: one start with this settings file; leaves the output in $WORK/out.raw.
play() {
  printf '%s\r\n' "$@" >"$WORK/game/ktmrk"
  rm -f "$WORK/out.raw"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$WORK/out.raw "$WORK/game/kalotta" >"$WORK/game.out" 2>&1 &
  keep_game $!
  local id
  id=$(wait_window "$MAIN_NAME") || fail "no main window: $(cat "$WORK/game.out")"
  if [[ " $* " == *" Ton=aus "* ]]; then
    # Silent: the start sound would have been asked for before the window showed. A click on
    # " M " (saved at once) shows that the game has gone on past its start.
    wait_drawn "$id"
    xdotool mousemove $((WX + 893)) $((WY + 614)) click 1
    saved_m() { grep -q '^Grad=1' "$WORK/game/ktmrk" 2>/dev/null; }
    wait_until 10 saved_m || fail "the click on M was not saved"
  else
    # The sound is over when the game has closed its output: the device goes once it is quiet.
    output_closed() { [ -s "$WORK/out.raw" ] && ! ls -l "/proc/$GAME_PID/fd" 2>/dev/null | grep -q out.raw; }
    wait_until 30 output_closed || fail "the sound output was not written and closed"
  fi
  kill "$GAME_PID" 2>/dev/null || fail "the game ended by itself: $(cat "$WORK/game.out")"
  wait "$GAME_PID" 2>/dev/null || true
}

play "Laut=100"
[ -s "$WORK/out.raw" ] || fail "no sound output written"
loud=$(peak "$WORK/out.raw")
play "Laut=50"
half=$(peak "$WORK/out.raw")
play "Laut=10"
low=$(peak "$WORK/out.raw")
play "Ton=aus" "Laut=100"
off=$(peak "$WORK/out.raw")
echo "peaks: 100 -> $loud, 50 -> $half, 10 -> $low, sound off -> $off"

[ "$loud" -gt 1000 ] || fail "the start sound is hardly audible at full loudness ($loud)"
# Allow two steps of 1/128 of slack for rounding.
awk -v a="$loud" -v b="$half" -v c="$low" 'BEGIN {
  r1 = b / a; r2 = c / a;
  if (r1 < 0.5 - 2/128 || r1 > 0.5 + 2/128) { print "50/100 ratio " r1; exit 1 }
  if (r2 < 0.1 - 2/128 || r2 > 0.1 + 2/128) { print "10/100 ratio " r2; exit 1 }
}' || fail "the output does not scale with the loudness"
[ "$off" -eq 0 ] || fail "sound heard while it is switched off ($off)"
echo "ok"
