#!/usr/bin/env bash
# The game tells the desktop the id of its desktop entry as its window class, so that docks
# and task switchers find the entry and its icon.
. "$(dirname "$0")/game_lib.sh"
entry=$(dirname "$0")/../../packaging/kalotta.desktop.in
APP_ID=de.qmvsoftware.kalotta
grep -qx "StartupWMClass=$APP_ID" "$entry" || fail "the desktop entry does not name $APP_ID as its window class"
command -v xprop >/dev/null 2>&1 || { echo "SKIP: xprop is not installed" >&2; exit 77; }

start_x 1920 1080
prepare_game
start_game
id=$(wait_window "$MAIN_NAME") || fail "no main window"
class=$(xprop -id "$id" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"$APP_ID\", \"$APP_ID\"" ] || fail "main window: $class"
echo "ok"
