#!/usr/bin/env bash
# The game tells the desktop the id of its desktop entry as its window class, and the entry
# names it as its window class and its icon, so that docks and task switchers find the entry
# and its icon by the window. (The Wayland app id: wayland_play.) The main window carries its
# icon in the sizes docks and switchers ask for, and a message window belongs to it
# (WM_TRANSIENT_FOR), so that window managers keep it above the main window.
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
rm -f "$WORK/game/KT_INFO.pdf" # the info button then shows the info-error window
start_game
id=$(wait_window "$MAIN_NAME") || fail "no main window"
class=$(xprop -id "$id" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"$APP_ID\", \"$APP_ID\"" ] || fail "main window: $class"

# _NET_WM_ICON: width, height and width x height pixels, picture after picture.
sizes=$(xprop -id "$id" -len 4000000 -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n' |
  awk 'NR == at { w = $1 } NR == at + 1 { printf "%sx%s ", w, $1; at += 2 + w * $1 } BEGIN { at = 1 }')
[ "$(echo "$sizes" | tr ' ' '\n' | sort -n | tr '\n' ' ')" = " 16x16 32x32 48x48 64x64 128x128 256x256 " ] ||
  fail "the main window's icons: $sizes"

wait_drawn "$id"
xdotool mousemove $((WX + 833)) $((WY + 37)) mousemove_relative 1 0 click 1
msg=$(wait_window '^Kalotta$' 10) || fail "no info-error window"
owner=$(xprop -id "$msg" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
[ -n "$owner" ] && [ $((owner)) = "$id" ] || fail "the info-error window belongs to ${owner:-no window}, not $id"
echo "ok"
