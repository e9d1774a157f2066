#!/usr/bin/env bash
# No display at all, and a display that nothing answers: one clear line on standard error and
# exit status 1, no crash.
set -euo pipefail
PROBE=${PROBE:?set PROBE to the xvfb_probe program}
# The display that nothing answers is a TCP one in a network namespace of the test's own, whose
# loopback is down: no X server of this machine (the suite's own, or another program's) can
# hold it, as one can any display number's socket in /tmp/.X11-unix.
if [ -z "${KALOTTA_TEST_NETNS:-}" ]; then
  export KALOTTA_TEST_NETNS=1
  if unshare -n true 2>/dev/null; then
    exec unshare -n bash "$0" "$@"
  elif unshare -rn true 2>/dev/null; then
    exec unshare -rn bash "$0" "$@"
  fi
  echo "SKIP: no network namespace of our own here (unshare -n needs root, unshare -rn user namespaces)" >&2
  exit 77
fi
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for d in "" "127.0.0.1:4097"; do
  status=0
  DISPLAY=$d WAYLAND_DISPLAY= "$PROBE" 2>"$err" >/dev/null || status=$?
  [ "$status" = 1 ] || { echo "FAIL: DISPLAY='$d': exit status $status, expected 1" >&2; cat "$err" >&2; exit 1; }
  [ "$(wc -l <"$err")" = 1 ] || { echo "FAIL: DISPLAY='$d': not one line:" >&2; cat "$err" >&2; exit 1; }
  grep -q 'display' "$err" || { echo "FAIL: DISPLAY='$d': message does not name the display: $(cat "$err")" >&2; exit 1; }
done
echo ok
