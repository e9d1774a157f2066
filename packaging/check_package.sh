#!/usr/bin/env bash
# The Debian package as a packager and a player meet it: `cpack -G DEB` builds it, lintian finds
# no error or warning in it, hardening-check passes on its game, `dpkg -x` unpacks it into a scratch root, and the installed game starts there
# under Xvfb. The scratch root belongs to the user running the test, who may write the game's
# folders: the installed game must keep its settings in the configuration folder all the same,
# with the system's starting settings ($XDG_CONFIG_DIRS/kalotta/ktmrk), and open the info
# document in its data folder. Installed-Size is what the files take.
#   check_package.sh BUILD_DIR APP_ID
BUILD_DIR=$(cd "$1" && pwd)
APP_ID=$2
for tool in cpack dpkg-deb lintian hardening-check; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (bash scripts/setup.sh)" >&2; exit 77; }
done
# game_lib.sh gives the scratch folder WORK, the private X server and the helpers; the game is
# the one the package installs.
export GAME=unpacked-below
. "$(dirname "$0")/../tests/xvfb/game_lib.sh"
ROOT=$WORK/root
GAME=$ROOT/usr/games/kalotta

echo "== cpack -G DEB"
(cd "$WORK" && cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK/cpack" >"$WORK/cpack.log" 2>&1) ||
  fail "cpack: $(cat "$WORK/cpack.log")"
debs=("$WORK"/cpack/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
DEB=${debs[0]}
echo "package: $(basename "$DEB")"
dpkg-deb --field "$DEB" Package Version Architecture Section Depends Recommends Static-Built-Using
# The fonts compiled in are declared by their source package, as Debian names what a binary
# carries inside (unless the build reads them from the system: then they are a dependency).
manifest=$BUILD_DIR/src/platform/fonts.manifest
fonts=$(awk '$1 == "font" { print $3 }' "$manifest")
if [ -n "$fonts" ]; then
  want=$(for f in $fonts; do dpkg-query -S "$(readlink -f "$f")" 2>/dev/null | cut -d: -f1; done | sort -u |
    xargs -r dpkg-query -W -f='${source:Package} (= ${source:Version})\n' | paste -sd, | sed 's/,/, /g')
  [ -n "$want" ] || fail "the fonts compiled in ($fonts) are of no package here"
  [ "$(dpkg-deb --field "$DEB" Static-Built-Using)" = "$want" ] ||
    fail "Static-Built-Using is \"$(dpkg-deb --field "$DEB" Static-Built-Using)\", the fonts compiled in are of $want"
else
  dpkg-deb --field "$DEB" Depends | grep -q 'fonts-liberation' || fail "the game reads the system's fonts, but the package does not depend on them"
fi

echo "== lintian"
. "$(dirname "$0")/lintian_lib.sh"
run_lintian "$DEB" "$WORK"

echo "== dpkg -x"
dpkg -x "$DEB" "$ROOT"
for f in usr/games/kalotta usr/share/kalotta/KT_INFO.pdf usr/share/kalotta/kalotta.installed \
         usr/share/applications/$APP_ID.desktop usr/share/metainfo/$APP_ID.metainfo.xml \
         usr/share/icons/hicolor/256x256/apps/$APP_ID.png usr/share/icons/hicolor/scalable/apps/$APP_ID.svg \
         usr/share/man/man6/kalotta.6.gz \
         usr/share/man/de/man6/kalotta.6.gz usr/share/doc/kalotta/copyright usr/share/doc/kalotta/changelog.gz \
         usr/share/doc/kalotta/LICENSE usr/share/doc/kalotta/OFL-1.1.txt; do
  [ -e "$ROOT/$f" ] || fail "the package does not install /$f"
done
# The installed paths the copyright file names are the package's.
for f in $(grep -oE '\busr/[A-Za-z0-9_./-]*[A-Za-z0-9_]' "$ROOT/usr/share/doc/kalotta/copyright" | grep -v '^usr/share/common-licenses/'); do
  [ -e "$ROOT/$f" ] || fail "the copyright file names /$f, which the package does not hold"
done
[ -f "$ROOT/usr/games/kalotta" ] && [ ! -L "$ROOT/usr/games/kalotta" ] || fail "/usr/games/kalotta is not the game itself"
[ ! -e "$ROOT/usr/bin" ] || fail "the package still holds /usr/bin: $(ls -A "$ROOT/usr/bin")"
# Installed-Size (KiB) is what the files take, as dpkg counts it: each file rounded up to whole
# KiB, and one for each folder and link.
size=$(dpkg-deb --field "$DEB" Installed-Size)
files=$(cd "$ROOT" && find . -mindepth 1 \( -type f -printf '%s\n' \) -o \( -printf '1024\n' \) |
  awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')
echo "Installed-Size: $size KiB; the files: $files KiB"
[ $((size * 100)) -ge $((files * 95)) ] && [ $((size * 100)) -le $((files * 105)) ] ||
  fail "Installed-Size $size KiB, but the files take $files KiB"
# The package's game is hardened (the control-flow mark: see check_configure.cmake).
hardening-check --nocfprotection "$ROOT/usr/games/kalotta" || fail "the packaged game is not hardened"
# Nothing in the package points back into the build.
if grep -rlF "$BUILD_DIR" "$ROOT" >/dev/null; then fail "the package refers to the build folder: $(grep -rlF "$BUILD_DIR" "$ROOT")"; fi

echo "== the installed game under Xvfb"
mkdir -p "$WORK/home" "$WORK/opener"
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config SDL_AUDIODRIVER=dummy
# The system's starting settings, in the second of two folders: sound off.
mkdir -p "$ROOT/etc/xdg/kalotta" "$WORK/no-settings"
printf 'Ton=aus\r\n' >"$ROOT/etc/xdg/kalotta/ktmrk"
export XDG_CONFIG_DIRS=$WORK/no-settings:$ROOT/etc/xdg
# The desktop's document opener, as a stand-in that notes what it was asked to open.
printf '#!/bin/sh\nprintf "%%s" "$1" >"%s"\n' "$WORK/opened" >"$WORK/opener/xdg-open"
chmod +x "$WORK/opener/xdg-open"
export PATH=$WORK/opener:$PATH
installed=$(cd "$ROOT" && find usr/games usr/share/kalotta | sort)
start_x 1920 1080
"$ROOT/usr/games/kalotta" >"$WORK/game.out" 2>&1 &
keep_game $!
WID=$(wait_window "$MAIN_NAME") || fail "the installed game shows no main window: $(cat "$WORK/game.out")"
wait_drawn "$WID"
# A click on " H " (the window stands at 463, 49) saves the difficulty.
xdotool mousemove $((463 + 939 - 1)) $((49 + 614))
xdotool mousemove_relative 1 0 # a real motion, so the pointer's place is fresh
xdotool click 1
mrk=$XDG_CONFIG_HOME/kalotta/ktmrk
wait_until 10 test -s "$mrk"
[ -f "$mrk" ] || fail "the installed game wrote no $mrk"
expect_file "$mrk" Ton=aus Grad=2 # the starting settings and the click
[ "$(cat "$ROOT/etc/xdg/kalotta/ktmrk")" = "$(printf 'Ton=aus\r')" ] || fail "the system's starting settings were changed"
# The info button (833, 37) opens the document in the data folder.
xdotool mousemove $((463 + 833)) $((49 + 37)) mousemove_relative 1 0 click 1
wait_until 10 test -s "$WORK/opened"
[ "$(cat "$WORK/opened" 2>/dev/null)" = "$ROOT/usr/share/kalotta/KT_INFO.pdf" ] ||
  fail "the info button opened '$(cat "$WORK/opened" 2>/dev/null)', not $ROOT/usr/share/kalotta/KT_INFO.pdf"
[ "$(cd "$ROOT" && find usr/games usr/share/kalotta | sort)" = "$installed" ] ||
  fail "the installed game wrote into its folders: $(cd "$ROOT" && find usr/games usr/share/kalotta)"
quit
echo "ok"
