#!/usr/bin/env bash
# A message window takes the keyboard focus from the main window when it comes (on Windows
# through the window's own handle: SDL 2.26 hands the focus over on X11 only): the info-error
# window, the info document being missing.
. "$(dirname "$0")/../xvfb/game_lib.sh"

start_x 1920 1080 wm
prepare_game
rm -f "$WORK/game/KT_INFO.pdf"
start_game
WID=$(wait_window "$MAIN_NAME" 30) || fail "no main window: $(cat "$WORK/game.out")"
wait_drawn "$WID"
wait_until 10 focused || fail "the main window did not get the focus"
# The info button (at 833, 37): the info-error window comes, with the focus.
xdotool mousemove $((WX + 833)) $((WY + 37)) mousemove_relative 1 0 click 1
msg=$(wait_window '^Kalotta$' 10) || fail "no info-error window"
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
wait_until 10 has_focus "$msg" || fail "the info-error window did not get the focus ($(xdotool getwindowfocus), expected $msg)"
kill -0 "$GAME_PID" || fail "the game ended"
echo "ok"
