#!/usr/bin/env bash
# The real program keeps its settings in "ktmrk" beside itself across a restart, also when it is
# started from another folder; installed where the user may not write, it keeps them in the
# user's configuration folder instead.
. "$(dirname "$0")/game_lib.sh"

OX=463 OY=49 # the window's place on a 1920 x 1080 screen
start_x 1920 1080
prepare_game

# click X Y: a left click at a point of the main window.
click() {
  xdotool mousemove $((OX + $1 - 1)) $((OY + $2))
  xdotool mousemove_relative 1 0 # a real motion, so the pointer's place is fresh
  xdotool click 1
}
run() { # run FOLDER: start the game with that working folder and wait for its window
  (cd "$1" && exec "$WORK/game/kalotta" >"$WORK/game.out" 2>&1) &
  keep_game $!
  WID=$(wait_window "$MAIN_NAME") || fail "no main window: $(cat "$WORK/game.out")"
  wait_drawn "$WID"
}

# Places of the controls (client coordinates, middle of each): " N ", " M ", " H ", the sound button.
N=(847 614) M=(893 614) H=(939 614) TON=(873 37)

mkdir -p "$WORK/elsewhere"
run "$WORK/elsewhere"
[ -e "$WORK/game/ktmrk" ] && fail "a settings file was written before any choice"
click "${H[@]}"
expect_file "$WORK/game/ktmrk" "Grad=2"
click "${TON[@]}"
expect_file "$WORK/game/ktmrk" "Grad=2" "Ton=aus"
[ -e "$WORK/elsewhere/ktmrk" ] && fail "settings written into the working folder"
quit

# Restart: the sound comes back on (so "aus" was read), " H " is already chosen (so a click on it
# saves nothing), and " N " changes the line in place.
run "$WORK/elsewhere"
click "${TON[@]}"
expect_file "$WORK/game/ktmrk" "Grad=2" "Ton=ein"
click "${H[@]}"
expect_file "$WORK/game/ktmrk" "Grad=2" "Ton=ein"
click "${N[@]}"
expect_file "$WORK/game/ktmrk" "Grad=0" "Ton=ein"
quit

# Installed: a folder the player may not write to. The file goes to $XDG_CONFIG_HOME/kalotta.
if command -v setpriv >/dev/null && [ "$(id -u)" = 0 ]; then
  chmod 755 "$WORK"
  mkdir -p "$WORK/inst" "$WORK/nhome"
  cp "$WORK/game/kalotta" "$WORK/inst/kalotta"
  chmod 755 "$WORK/inst"
  chown nobody "$WORK/nhome"
  (cd / && HOME=$WORK/nhome XDG_CONFIG_HOME=$WORK/nhome/cfg exec setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
    "$WORK/inst/kalotta" >"$WORK/game.out" 2>&1) &
  keep_game $!
  WID=$(wait_window "$MAIN_NAME") || fail "no main window for the installed program"
  wait_drawn "$WID"
  click "${M[@]}"
  expect_file "$WORK/nhome/cfg/kalotta/ktmrk" "Grad=1"
  [ -e "$WORK/inst/ktmrk" ] && fail "settings written beside the installed program"
  quit
else
  echo "skipped the installed case (needs root and setpriv)"
fi
echo "ok"
