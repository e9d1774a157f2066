#!/usr/bin/env bash
# Runs one command under a private X server of its own (a free display number, chosen by Xvfb),
# optionally with the openbox window manager, and removes both afterwards.
#   scripts/xvfb-run-test.sh [--screen WxH] [--wm] -- command args...
# Exit status: the command's; 77 (the tests' "skipped") when Xvfb is not installed.
set -euo pipefail

screen=1920x1080
wm=no
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) screen=$2; shift 2 ;;
    --wm) wm=yes; shift ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--screen WxH] [--wm] -- command..." >&2; exit 2; }

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: Xvfb is not installed (apt-get install xvfb)" >&2
  exit 77
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 9 -screen 0 "${screen}x24" -nolisten tcp -br 9>"$work/display" 2>"$work/xvfb.err" &
pids+=($!)
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "${pids[0]}" 2>/dev/null || break
  sleep 0.02
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.err" >&2
  exit 1
fi
export DISPLAY=:$(head -1 "$work/display")

if [ "$wm" = yes ]; then
  if ! command -v openbox >/dev/null 2>&1; then
    echo "SKIP: openbox is not installed (apt-get install openbox)" >&2
    exit 77
  fi
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  # openbox is ready when it has claimed the screen's window-manager selection.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi

set +e
"$@"
status=$?
set -e
exit $status
