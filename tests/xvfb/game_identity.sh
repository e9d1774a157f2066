#!/usr/bin/env bash
# The game tells the desktop the id of its desktop entry as its window class, and the entry
# names it as its window class and its icon, so that docks and task switchers find the entry
# and its icon by the window. (The Wayland app id: wayland_play.)
. "$(dirname "$0")/game_lib.sh"
APP_ID=${APP_ID:?set APP_ID to the desktop entry id}
entry=${DESKTOP_ENTRY:?set DESKTOP_ENTRY to the configured desktop entry}
[ "$(basename "$entry" .desktop)" = "$APP_ID" ] || fail "the desktop entry is called $(basename "$entry")"
grep -qx "StartupWMClass=$APP_ID" "$entry" || fail "the desktop entry does not name $APP_ID as its window class"
grep -qx "Icon=$APP_ID" "$entry" || fail "the desktop entry does not name $APP_ID as its icon"
# Its action that starts the game fitted to the screen.
grep -A3 -x '\[Desktop Action fit\]' "$entry" | grep -qx 'Exec=kalotta --zoom=fit' || fail "no action that starts the game fitted"
command -v xprop >/dev/null 2>&1 || { echo "SKIP: xprop is not installed" >&2; exit 77; }

start_x 1920 1080
prepare_game
start_game
id=$(wait_window "$MAIN_NAME") || fail "no main window"
class=$(xprop -id "$id" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"$APP_ID\", \"$APP_ID\"" ] || fail "main window: $class"
echo "ok"
