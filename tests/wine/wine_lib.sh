# The real-window tests of kalotta.exe under Wine: the Linux build's steps and checks
# (tests/xvfb/game_lib.sh sources this when KALOTTA_WINE_TESTS is set), with the game started by
# Wine in a prefix of its own, copied from WINE_TEMPLATE (a ready prefix: scripts/test.sh makes
# one per run) or made here when none is given, and its wineserver ended with the test.
command -v wine >/dev/null 2>&1 || { echo "SKIP: wine is not installed (setup.sh --windows)" >&2; exit 77; }
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine_lib.sh"

eval "$(declare -f cleanup | sed '1s/^cleanup/game_cleanup/')"
cleanup() {
  end_wine "$WORK/prefix"
  game_cleanup
}
trap cleanup EXIT

# A prefix of its own, and a copy of the game beside its document.
prepare_game() {
  mkdir -p "$WORK/game"
  if [ -n "${WINE_TEMPLATE:-}" ] && [ -f "$WINE_TEMPLATE/system.reg" ]; then
    copy_wine_prefix "$WINE_TEMPLATE" "$WORK/prefix" || fail "could not copy the Wine prefix $WINE_TEMPLATE"
  else
    make_wine_prefix "$WORK/prefix" || fail "could not make a Wine prefix"
  fi
  export WINEPREFIX=$WORK/prefix
  cp "$GAME" "$WORK/game/kalotta.exe"
  [ -f "$(dirname "$GAME")/KT_INFO.pdf" ] && cp "$(dirname "$GAME")/KT_INFO.pdf" "$WORK/game/"
  export SDL_AUDIODRIVER=dummy
  return 0
}
# start_game [ARGS...]: the game under Wine in the background, its output in $WORK/game.out.
start_game() {
  wine "$WORK/game/kalotta.exe" "$@" >"$WORK/game.out" 2>&1 &
  keep_game $!
}
