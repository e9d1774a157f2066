#!/usr/bin/env bash
# How promptly the game ends (not run in CI), under a private Xvfb, median of 5 runs each:
#   - the close button at rest ("ende" is played first, so the window goes after the sound)
#   - Escape at rest
#   - Escape 300 ms after a click on the info button (an opener that succeeds at once; the game
#     pauses 1.2 s after it)
# Each line gives the time from the input to the window gone and to the process gone.
# Usage: benchmarks/exit_figures.sh BUILD_DIR   (the folder holding the kalotta program)
set -euo pipefail
build=${1:?usage: $0 build-folder}
here=$(cd "$(dirname "$0")" && pwd)
exec unshare -n "$here/../scripts/xvfb-run-test.sh" --screen 1920x1080 -- bash -c '
set -euo pipefail
game=$1/kalotta
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
work=$(mktemp -d)
trap "rm -rf $work" EXIT
# A document opener that succeeds at once, so the info button takes its pause.
mkdir "$work/bin"
printf "#!/bin/sh\nexit 0\n" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
ms() { echo $(( ($2 - $1) / 1000000 )); }
once() {
  local mode=$1 pid id t0 t1 t2
  mkdir -p "$work/home" "$work/game"
  cp "$game" "$work/game/kalotta"
  cp "$(dirname "$game")/KT_INFO.pdf" "$work/game/" 2>/dev/null || touch "$work/game/KT_INFO.pdf"
  HOME=$work/home XDG_CONFIG_HOME=$work/home/.config PATH=$work/bin:$PATH "$work/game/kalotta" 2>/dev/null &
  pid=$!
  until id=$(xdotool search --onlyvisible --name "^Kalotta" 2>/dev/null | head -1) && [ -n "$id" ]; do sleep 0.01; done
  sleep 2 # the start sound is over
  eval "$(xdotool getwindowgeometry --shell "$id")"
  case $mode in
    button) xdotool mousemove $((X + 934 + 19)) $((Y + 19 + 18)); sleep 0.3
            t0=$(date +%s%N); xdotool mousedown 1 mouseup 1 ;;
    escape) xdotool windowfocus --sync "$id"; sleep 0.2
            t0=$(date +%s%N); xdotool key Escape ;;
    info)   xdotool windowfocus --sync "$id"; xdotool mousemove $((X + 814 + 19)) $((Y + 19 + 18)); sleep 0.3
            xdotool mousedown 1 mouseup 1; sleep 0.3
            t0=$(date +%s%N); xdotool key Escape ;;
  esac
  while xdotool search --onlyvisible --name "^Kalotta" >/dev/null 2>&1; do sleep 0.005; done
  t1=$(date +%s%N)
  while kill -0 "$pid" 2>/dev/null; do sleep 0.005; done
  t2=$(date +%s%N)
  echo "$(ms "$t0" "$t1") $(ms "$t0" "$t2")"
  rm -rf "$work/home" "$work/game"
}
for mode in button escape info; do
  runs=$(for i in 1 2 3 4 5; do once $mode; done)
  away=$(cut -d" " -f1 <<<"$runs" | sort -n | sed -n 3p)
  gone=$(cut -d" " -f2 <<<"$runs" | sort -n | sed -n 3p)
  printf "%-7s window away %5s ms, process gone %5s ms (median of 5)\n" "$mode:" "$away" "$gone"
done
' _ "$build"
