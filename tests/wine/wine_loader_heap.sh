#!/usr/bin/env bash
# Wine's start as the unit tests make it (the emulator, given as the arguments) and as the Wine
# scripts make it (plain wine, in a script that CTest starts as it starts this one): the heap of
# Wine's loader lies below the page Wine maps at 0x7ffe0000 for every program. Randomised, the
# heap lands anywhere in the gigabyte above the loader, and on that page about once in 3000
# starts: the program then ends at once with code 1.
set -euo pipefail
command -v wine >/dev/null 2>&1 || { echo "SKIP: wine is not installed (setup.sh --windows)" >&2; exit 77; }
[ $# -gt 0 ] || { echo "usage: $0 EMULATOR..." >&2; exit 2; }
. "$(dirname "$0")/../../scripts/wine_lib.sh"
work=$(mktemp -d)
trap 'exec 3>&-; end_wine "$work/prefix"; rm -rf "$work"' EXIT
if [ -n "${WINE_TEMPLATE:-}" ] && [ -f "$WINE_TEMPLATE/system.reg" ]; then
  copy_wine_prefix "$WINE_TEMPLATE" "$work/prefix"
else
  make_wine_prefix "$work/prefix"
fi
export WINEPREFIX=$work/prefix

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# check WHAT COMMAND...: COMMAND (a Wine start) runs cmd, which says "ready" and waits for a line;
# meanwhile its heap must end below 0x7ffe0000.
check() {
  local what=$1 pid heap end
  shift
  rm -f "$work/in" && mkfifo "$work/in"
  "$@" cmd /c "set /p x=ready" <"$work/in" >"$work/out" 2>&1 &
  exec 3>"$work/in"
  for _ in $(seq 1500); do grep -q ready "$work/out" && break; sleep 0.02; done
  grep -q ready "$work/out" || fail "$what: cmd did not start: $(cat "$work/out")"
  pid=$! # env, setarch and the wine script each exec the next: this is the Wine process
  heap=$(grep '\[heap\]' "/proc/$pid/maps" | tail -1) || fail "$what: no heap in $(readlink "/proc/$pid/exe")"
  end=${heap%% *}
  end=${end#*-}
  echo >&3
  exec 3>&-
  wait $! || fail "$what: cmd ended with $?"
  [ $((16#$end)) -le $((16#7ffe0000)) ] || fail "$what: the loader's heap ends at $end, above 7ffe0000"
  echo "$what: heap ends at $end"
}
check "the unit tests' start" "$@"
check "the scripts' start" wine
echo "ok"
