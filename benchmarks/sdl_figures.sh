#!/usr/bin/env bash
# Figures of the real backend under a private Xvfb (not run in CI):
#   - CPU of an idle form over 10 s (budget: under 1 % of one core)
#   - CPU of a 1.1 s pumping wait while a 10 ms timer runs, as in the game's waits (under 5 %)
#   - the cost of presenting a whole 993 x 981 window
#   - start of a process to its first presented frame (under 150 ms), median of 10 starts,
#     for the bare backend (xvfb_probe) and for Application + Form (xvfb_app_probe)
# Usage: benchmarks/sdl_figures.sh BUILD_DIR   (the folder holding tests/xvfb/xvfb_*probe)
set -euo pipefail
build=${1:?usage: $0 build-folder}
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../scripts/xvfb-run-test.sh" --screen 1920x1080 -- bash -c '
set -euo pipefail
probe=$1/tests/xvfb/xvfb_probe
app=$1/tests/xvfb/xvfb_app_probe
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
log=$(mktemp)
trap "rm -f $log" EXIT
share() { grep ^cpu "$log" | awk "{printf \"%.1f ms CPU in %d ms = %.2f %% of one core\", \$2, \$5, 100*\$2/\$5}"; }
"$app" --idle 10000 --log "$log"
echo "idle form, 10 s:               $(share)"
"$app" --pump 1100 --log "$log"
echo "pumping wait 1.1 s, 10 ms timer: $(share)"
first() {
  local times=() t0 t1
  for i in $(seq 10); do
    t0=$(date +%s%N)
    "$@" --first-frame --log "$log"
    t1=$(awk "/^frame/ {print \$2}" "$log")
    times+=($(( (t1 - t0) / 1000000 )))
  done
  echo "median $(printf "%s\n" "${times[@]}" | sort -n | sed -n 5p) ms (all: $(printf "%s\n" "${times[@]}" | sort -n | tr "\n" " "))"
}
"$probe" --bounds 100,100,993,981 --presents 200 --log "$log"
echo "full present of 993 x 981:      $(sed -n "s/^present //p" "$log")"
"$probe" --bounds 100,100,993,981 --presents 200 --zoom 200 --log "$log"
echo "full present at 200 %:          $(sed -n "s/^present //p" "$log")"
"$probe" --bounds 100,100,993,981 --presents 200 --zoom 75 --log "$log"
echo "full present at 75 %:           $(sed -n "s/^present //p" "$log")"
echo "start to first frame, backend:  $(first "$probe" --bounds 100,100,993,981)"
echo "start to first frame, app+form: $(first "$app")"
game=$1/kalotta
if [ -x "$game" ] && pgrep -u "$(id -u)" -x kalotta >/dev/null; then
  echo "start to main window, game:    skipped (a game runs already for this user)"
elif [ -x "$game" ]; then
  # The game: until its main window is on the screen (polled, so a few ms late).
  home=$(mktemp -d); times=()
  for i in $(seq 5); do
    t0=$(date +%s%N)
    HOME=$home XDG_CONFIG_HOME=$home "$game" 2>>"$log.game" &
    pid=$!
    n=0
    until xdotool search --onlyvisible --name "^Kalotta" >/dev/null 2>&1; do
      sleep 0.002
      n=$((n + 1))
      [ $n -lt 2000 ] || { echo "the game showed no window: $(cat "$log.game")"; exit 1; }
    done
    t1=$(date +%s%N)
    times+=($(( (t1 - t0) / 1000000 )))
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
  done
  rm -rf "$home"
  echo "start to main window, game:    median $(printf "%s\n" "${times[@]}" | sort -n | sed -n 3p) ms (all: $(printf "%s\n" "${times[@]}" | sort -n | tr "\n" " "))"
fi
' _ "$(cd "$build" && pwd)"
