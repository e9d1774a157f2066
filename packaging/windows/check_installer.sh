#!/usr/bin/env bash
# The installer under Wine: a silent install (/S) puts the game, its document, the licences and
# the marker into %LOCALAPPDATA%\Programs\Kalotta, a Start-menu entry and an entry under Apps;
# the installed game keeps its settings in %APPDATA%\Kalotta\ktmrk, never beside itself; a
# silent uninstall takes all of it away but the player's settings. The zip holds the files of
# the game (and no marker: unpacked, the game keeps its settings beside itself).
. "$(dirname "$0")/../../tests/xvfb/game_lib.sh"
SETUP=${SETUP:?set SETUP to the installer} ZIP=${ZIP:?set ZIP to the zip}
[ -f "$SETUP" ] && [ -f "$ZIP" ] || { echo "SKIP: no packages (cmake --build --preset windows --target windows-packages)" >&2; exit 77; }
command -v unzip >/dev/null 2>&1 && [ "$(unzip -Z1 "$ZIP" | sort | tr '\n' ' ')" != \
  "Kalotta/ Kalotta/KT_INFO.pdf Kalotta/LICENSE.txt Kalotta/LIESMICH.txt Kalotta/OFL-1.1.txt Kalotta/kalotta.exe " ] &&
  fail "the zip holds: $(unzip -Z1 "$ZIP" | tr '\n' ' ')"

start_x 1920 1080 wm
prepare_game
# unix_path VARIABLE: the Unix path of a folder Windows names by that environment variable.
unix_path() { winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
appdata=$(unix_path APPDATA)
programs=$(unix_path LOCALAPPDATA)/Programs/Kalotta
menu="$appdata/Microsoft/Windows/Start Menu/Programs/Kalotta.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalotta'
[ -n "$appdata" ] || fail "Wine names no %APPDATA%"

wine "$SETUP" /S >"$WORK/setup.out" 2>&1 || fail "the installer ended with $?: $(cat "$WORK/setup.out")"
for f in kalotta.exe KT_INFO.pdf LIESMICH.txt LICENSE.txt OFL-1.1.txt kalotta.installed Deinstallieren.exe; do
  [ -f "$programs/$f" ] || fail "not installed: $programs/$f"
done
cmp "$GAME" "$programs/kalotta.exe" || fail "the installed kalotta.exe is not the one built"
[ -f "$menu" ] || fail "no Start-menu entry $menu"
wine reg query "$key" /v UninstallString 2>/dev/null | grep -q 'Deinstallieren.exe' || fail "no entry under Apps ($key)"
wine reg query "$key" /v DisplayVersion 2>/dev/null | grep -q "${VERSION:?the project version}" || fail "the Apps entry names another version"

# The installed game: a choice saved goes to %APPDATA%\Kalotta\ktmrk.
wine "$programs/kalotta.exe" >"$WORK/game.out" 2>&1 &
keep_game $!
WID=$(wait_window "$MAIN_NAME" 30) || fail "the installed game showed no window: $(cat "$WORK/game.out")"
wait_drawn "$WID"
wait_until 10 focused || fail "the main window did not get the focus"
xdotool key v
expect_file "$appdata/Kalotta/ktmrk" "Varianz=1"
[ -e "$programs/ktmrk" ] && fail "the installed game wrote its settings beside itself"
quit

# Uninstalled: everything but the settings goes. (The uninstaller runs a copy of itself, so
# the end of the first process is not the end of the work.)
wine "$programs/Deinstallieren.exe" /S >"$WORK/uninstall.out" 2>&1 || fail "the uninstaller ended with $?"
gone() { [ ! -e "$programs" ] && [ ! -e "$menu" ]; }
wait_until 30 gone || fail "left after uninstalling: $(ls -A "$programs" 2>/dev/null | tr '\n' ' ') $([ -e "$menu" ] && echo "$menu")"
if wine reg query "$key" >/dev/null 2>&1; then fail "the Apps entry is still there"; fi
expect_file "$appdata/Kalotta/ktmrk" "Varianz=1"
echo "ok"
