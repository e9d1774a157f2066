#!/usr/bin/env bash
# The installer under Wine: setup, uninstaller and game carry the game's icon (32-bit with alpha
# below 256 pixels) and a version resource with the copyright's year; the setup's pages say what a
# per-user install does (no system files), show the GPL as information gone past with Weiter, and
# the uninstaller says that the settings stay. A silent install (/S) puts the game, its document, the licences and
# the marker into %LOCALAPPDATA%\Programs\Kalotta, a Start-menu entry and an entry under Apps;
# the installed game keeps its settings in %APPDATA%\Kalotta\ktmrk, never beside itself; a
# silent uninstall takes all of it away but the player's settings. The zip holds the files of
# the game (and no marker: unpacked, the game keeps its settings beside itself).
. "$(dirname "$0")/../../tests/xvfb/game_lib.sh"
SETUP=${SETUP:?set SETUP to the installer} ZIP=${ZIP:?set ZIP to the zip}
[ -f "$SETUP" ] && [ -f "$ZIP" ] || { echo "SKIP: no packages (cmake --build --preset windows --target windows-packages)" >&2; exit 77; }
command -v unzip >/dev/null 2>&1 && [ "$(unzip -Z1 "$ZIP" | sort | tr '\n' ' ')" != \
  "Kalotta/KT_INFO.pdf Kalotta/LICENSE.txt Kalotta/LIESMICH.txt Kalotta/OFL-1.1.txt Kalotta/kalotta.exe " ] &&
  fail "the zip holds: $(unzip -Z1 "$ZIP" | tr '\n' ' ')"

for tool in wrestool icotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (icoutils)" >&2; exit 77; }
done
WINDOW_TEXTS=${WINDOW_TEXTS:?set WINDOW_TEXTS to window_texts.exe} ICON=${ICON:?set ICON to the icon file of the game}

# same_icon EXE: the program's icon is the game's, image by image (icotool makes each a PNG).
icons() { # FILE.ico DIR: the images, as DIR/icon_<n>_<w>x<h>x<bits>.png
  mkdir -p "$2" && cp "$1" "$2/icon.ico" && icotool -x -o "$2" "$2/icon.ico" 2>/dev/null && rm "$2/icon.ico" && ls "$2"
}
same_icon() {
  local dir=$WORK/icon-$(basename "$1")
  wrestool -x -t 14 -o "$dir.ico" "$1" 2>/dev/null || fail "no icon in $1"
  icotool -l "$dir.ico" 2>/dev/null | grep -v -- '--width=256 ' | grep -qv -- '--bit-depth=32' &&
    fail "$1 has icons without alpha: $(icotool -l "$dir.ico" 2>/dev/null | tr '\n' ' ')"
  [ "$(icons "$dir.ico" "$dir")" = "$(icons "$ICON" "$WORK/icon-game")" ] || fail "$1 has other icon sizes than the game"
  for f in "$WORK/icon-game"/*.png; do
    cmp -s "$f" "$dir/$(basename "$f")" || fail "$1: icon $(basename "$f") is not the game's"
  done
}
# The version resource's copyright has its year (its UTF-16 read as ASCII, the NULs left out).
copyright() {
  wrestool -x --raw -t 16 "$1" 2>/dev/null | tr -d '\0' | tr -c '[:print:]' '\n' |
    grep -q '^LegalCopyrightCopyright (C) 20[0-9][0-9] ' || fail "$1: no LegalCopyright with a year"
}
for exe in "$SETUP" "$GAME"; do
  same_icon "$exe"
  copyright "$exe"
done

start_x 1920 1080 wm
prepare_game

# texts TITLE: what the setup window whose title starts with TITLE shows now, a line a control.
texts() { wine "$WINDOW_TEXTS" list "$1" 2>/dev/null | tr -d '\r'; }
# page TITLE WORDS...: waits until that window shows a page holding every one of the words.
shows() {
  local t
  t=$(texts "$1") || return 1
  for w in "${@:2}"; do [[ $t == *"$w"* ]] || return 1; done
}
page() { wait_until 60 shows "$@" || fail "the window \"$1\" shows no ${*:2}; it shows: $(texts "$1" | tr '\n' '|')"; }
no_words() { # TITLE WORDS...: none of the words on the window now
  local t w
  t=$(texts "$1")
  for w in "${@:2}"; do [[ $t == *"$w"* ]] && fail "the window \"$1\" says \"$w\": $(tr '\n' '|' <<<"$t")"; done
  return 0
}
press() { wine "$WINDOW_TEXTS" press "$1" "$2" 2>/dev/null || fail "no button \"$2\" in \"$1\""; }

# The setup as a player sees it, page by page; cancelled on the licence page.
wine "$SETUP" >"$WORK/setup-pages.out" 2>&1 &
setup_pid=$!
PIDS+=($setup_pid)
title="Kalotta"
page "$title" "ohne Administratorrechte" "Weiter"
no_words "$title" Systemdateien Neustart
press "$title" "Weiter >"
page "$title" "GNU General Public License" "keiner Lizenz zuzustimmen" "Weiter >"
no_words "$title" Lizenzabkommen Annehmen akzeptieren
press "$title" "Abbrechen"
wait_exit "$setup_pid" 30 || fail "the setup did not end when cancelled"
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

# The uninstaller: the game's icon, and it says that the settings stay (then cancelled).
same_icon "$programs/Deinstallieren.exe"
wine "$programs/Deinstallieren.exe" >"$WORK/uninstall-pages.out" 2>&1 &
PIDS+=($!)
page "Kalotta" "Einstellungen und Bestwerte bleiben erhalten"
no_words "Kalotta" Lizenzabkommen
press "Kalotta" "Abbrechen"
# The uninstaller runs a copy of itself, whose window goes when it ends.
wait_until 30 eval '! texts Kalotta >/dev/null' || fail "the uninstaller did not end when cancelled"

# Uninstalled: everything but the settings goes. (The uninstaller runs a copy of itself, so
# the end of the first process is not the end of the work.)
wine "$programs/Deinstallieren.exe" /S >"$WORK/uninstall.out" 2>&1 || fail "the uninstaller ended with $?"
gone() { [ ! -e "$programs" ] && [ ! -e "$menu" ]; }
wait_until 30 gone || fail "left after uninstalling: $(ls -A "$programs" 2>/dev/null | tr '\n' ' ') $([ -e "$menu" ] && echo "$menu")"
if wine reg query "$key" >/dev/null 2>&1; then fail "the Apps entry is still there"; fi
expect_file "$appdata/Kalotta/ktmrk" "Varianz=1"
echo "ok"
