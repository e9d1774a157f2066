#!/usr/bin/env bash
# The Debian package as a packager and a player meet it: `cpack -G DEB` builds it, lintian finds
# no error or warning in it, hardening-check passes on its game, `dpkg -x` unpacks it into a scratch root, and the installed game starts there
# under Xvfb. The scratch root belongs to the user running the test, who may write the game's
# folder: the installed game must keep its settings in the configuration folder all the same,
# reading the ktmrk beside it only as the starting settings.
#   check_package.sh BUILD_DIR APP_ID
BUILD_DIR=$(cd "$1" && pwd)
APP_ID=$2
for tool in cpack dpkg-deb lintian hardening-check; do
  command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed (bash scripts/setup.sh)" >&2; exit 1; }
done
# game_lib.sh gives the scratch folder WORK, the private X server and the helpers; the game is
# the one the package installs.
export GAME=unpacked-below
. "$(dirname "$0")/../tests/xvfb/game_lib.sh"
ROOT=$WORK/root
GAME=$ROOT/usr/lib/kalotta/kalotta

echo "== cpack -G DEB"
(cd "$WORK" && cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK/cpack" >"$WORK/cpack.log" 2>&1) ||
  fail "cpack: $(cat "$WORK/cpack.log")"
debs=("$WORK"/cpack/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
DEB=${debs[0]}
echo "package: $(basename "$DEB")"
dpkg-deb --field "$DEB" Package Version Architecture Section Depends Recommends

echo "== lintian"
# Errors and warnings fail the test; the hints are shown for the packager.
mkdir -p "$WORK/lintian-tmp" # lintian may leave its ELF cache files in the temporary folder
TMPDIR=$WORK/lintian-tmp lintian --fail-on error,warning --display-info --tag-display-limit 0 "$DEB" >"$WORK/lintian.log" 2>&1 || {
  cat "$WORK/lintian.log"
  fail "lintian reports errors or warnings"
}
cat "$WORK/lintian.log"
grep -q "^[EW]: " "$WORK/lintian.log" && fail "lintian reports errors or warnings"

echo "== dpkg -x"
dpkg -x "$DEB" "$ROOT"
for f in usr/games/kalotta usr/lib/kalotta/kalotta usr/lib/kalotta/KT_INFO.pdf usr/lib/kalotta/kalotta.installed \
         usr/share/applications/$APP_ID.desktop usr/share/metainfo/$APP_ID.metainfo.xml \
         usr/share/icons/hicolor/256x256/apps/$APP_ID.png usr/share/man/man6/kalotta.6.gz \
         usr/share/man/de/man6/kalotta.6.gz usr/share/doc/kalotta/copyright usr/share/doc/kalotta/changelog.gz \
         usr/share/doc/kalotta/LICENSE usr/share/doc/kalotta/OFL-1.1.txt; do
  [ -e "$ROOT/$f" ] || fail "the package does not install /$f"
done
[ "$(readlink "$ROOT/usr/games/kalotta")" = ../lib/kalotta/kalotta ] ||
  fail "/usr/games/kalotta links to $(readlink "$ROOT/usr/games/kalotta")"
[ ! -e "$ROOT/usr/bin" ] || fail "the package still holds /usr/bin: $(ls -A "$ROOT/usr/bin")"
# The package's game is hardened (the control-flow mark: see check_configure.cmake).
hardening-check --nocfprotection "$ROOT/usr/lib/kalotta/kalotta" || fail "the packaged game is not hardened"
# Nothing in the package points back into the build.
if grep -rlF "$BUILD_DIR" "$ROOT" >/dev/null; then fail "the package refers to the build folder: $(grep -rlF "$BUILD_DIR" "$ROOT")"; fi

echo "== the installed game under Xvfb"
mkdir -p "$WORK/home"
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config SDL_AUDIODRIVER=dummy
# Starting settings shipped beside the program: sound off.
printf 'Ton=aus\r\n' >"$ROOT/usr/lib/kalotta/ktmrk"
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
[ -f "$mrk" ] || fail "the installed game wrote no $mrk (files beside it: $(ls "$ROOT/usr/lib/kalotta"))"
expect_file "$mrk" Ton=aus Grad=2 # the starting settings and the click
[ "$(cat "$ROOT/usr/lib/kalotta/ktmrk")" = "$(printf 'Ton=aus\r')" ] || fail "the starting settings beside the game were changed"
beside=$(cd "$ROOT/usr/lib/kalotta" && echo *)
[ "$beside" = "KT_INFO.pdf kalotta kalotta.installed ktmrk" ] || fail "the installed game wrote into its folder: $beside"
quit
echo "ok"
