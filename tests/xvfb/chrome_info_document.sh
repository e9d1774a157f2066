#!/usr/bin/env bash
# The info button: a document that is no regular file (here a folder) brings the info-error
# window at once and is never handed to the opener; a regular one is, and the opener is watched
# to its end: its failure, long after it started, still brings the info-error window.
. "$(dirname "$0")/game_lib.sh"

start_x 1920 1080
prepare_game
# A stand-in opener: notes its argument, stays until told to go, then reports failure.
mkdir -p "$WORK/bin"
cat >"$WORK/bin/xdg-open" <<SH
#!/bin/sh
printf '%s\n' "\$1" >"$WORK/opened"
until [ -e "$WORK/go" ]; do sleep 0.02; done
exit 3
SH
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"
rm -f "$WORK/game/KT_INFO.pdf"
mkdir "$WORK/game/KT_INFO.pdf"
start_game
id=$(wait_window "$MAIN_NAME") || fail "no main window"
wait_drawn "$id"
MX=$WX MY=$WY
info() { xdotool mousemove $((MX + 833)) $((MY + 37)) mousemove_relative 1 0 click 1; }
close_message() {
  geometry "$1"
  xdotool mousemove $((WX + 590)) $((WY + 37)) mousemove_relative 1 0 click 1
  gone() { ! xdotool search --onlyvisible --name '^Kalotta$' >/dev/null 2>&1; }
  wait_until 10 gone || fail "the info-error window did not close"
}

info
msg=$(wait_window '^Kalotta$' 10) || fail "no info-error window for a folder"
[ ! -e "$WORK/opened" ] || fail "the folder was handed to the opener"
close_message "$msg"

rmdir "$WORK/game/KT_INFO.pdf"
printf '%%PDF-1.4\n' >"$WORK/game/KT_INFO.pdf"
info
wait_until 10 test -e "$WORK/opened" || fail "the opener was not started"
[ "$(cat "$WORK/opened")" = "$WORK/game/KT_INFO.pdf" ] || fail "the opener got $(cat "$WORK/opened")"
# The game goes on while the opener stays, and shows nothing yet.
wait_drawn "$id"
! visible_window '^Kalotta$' || fail "an info-error window while the opener still runs"
touch "$WORK/go"
msg=$(wait_window '^Kalotta$' 10) || fail "no info-error window when the opener failed"
close_message "$msg"
wait_drawn "$id"
kill -0 "$GAME_PID" || fail "the game ended"
echo "ok"
