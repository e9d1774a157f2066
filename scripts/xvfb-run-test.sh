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

. "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
pids=()
cleanup() { stop_jobs "${pids[@]}"; }
trap cleanup EXIT
rc=0
start_xvfb "$screen" "$([ "$wm" = yes ] && echo wm)" || rc=$?
pids=("${XVFB_PIDS[@]}")
[ "$rc" = 0 ] || exit "$rc"

set +e
"$@"
status=$?
set -e
exit $status
