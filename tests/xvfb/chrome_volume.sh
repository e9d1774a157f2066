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
  GAME_PID=$!
  PIDS+=($GAME_PID)
  guard $GAME_PID
  wait_window "$MAIN_NAME" >/dev/null || fail "no main window: $(cat "$WORK/game.out")"
  # The disk driver writes the output as it is played, 44100 frames of 4 bytes a second: once
  # two seconds are in the file the start sound is well over.
  two_seconds() { [ "$(stat -c %s "$WORK/out.raw" 2>/dev/null || echo 0)" -ge $((2 * 44100 * 4)) ]; }
  wait_until 30 two_seconds || fail "the sound output stopped short: $(stat -c %s "$WORK/out.raw" 2>/dev/null)"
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
