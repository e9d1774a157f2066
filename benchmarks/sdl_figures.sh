#!/usr/bin/env bash
# Figures of the real backend under a private Xvfb, with the xvfb_probe program:
#   - CPU of an idle window over 10 s (budget: under 1 % of one core)
#   - CPU of a 1.1 s pumping wait that wakes every 10 ms like the game's timers (under 5 %)
#   - start of a process to its first presented frame (under 150 ms), median of 10 starts
# Usage: benchmarks/sdl_figures.sh PATH/TO/xvfb_probe   (not run in CI)
set -euo pipefail
PROBE=${1:?usage: $0 path/to/xvfb_probe}
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../scripts/xvfb-run-test.sh" --screen 1920x1080 -- bash -c '
set -euo pipefail
PROBE=$1
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
log=$(mktemp)
trap "rm -f $log" EXIT
"$PROBE" --bounds 100,100,993,981 --idle 10000 --log "$log"
echo "idle window, 10 s:        $(grep ^cpu "$log" | awk "{printf \"%.1f ms CPU = %.2f %% of one core\", \$2, 100*\$2/\$5}")"
"$PROBE" --bounds 100,100,993,981 --pump 1100 --log "$log"
echo "pumping wait, 1.1 s:      $(grep ^cpu "$log" | awk "{printf \"%.1f ms CPU = %.2f %% of one core\", \$2, 100*\$2/\$5}")"
times=()
for i in $(seq 10); do
  t0=$(date +%s%N)
  "$PROBE" --bounds 100,100,993,981 --first-frame --log "$log"
  t1=$(awk "/^frame/ {print \$2}" "$log")
  times+=($(( (t1 - t0) / 1000000 )))
done
sorted=$(printf "%s\n" "${times[@]}" | sort -n | tr "\n" " ")
echo "start to first frame:     median $(printf "%s\n" "${times[@]}" | sort -n | sed -n 5p) ms (all: $sorted)"
' _ "$PROBE"
