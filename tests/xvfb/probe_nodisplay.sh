#!/usr/bin/env bash
# No display at all: one clear line on standard error and exit status 1, no crash.
set -euo pipefail
PROBE=${PROBE:?set PROBE to the xvfb_probe program}
err=$(mktemp)
trap 'rm -f "$err"' EXIT
for d in "" ":4097"; do
  status=0
  DISPLAY=$d WAYLAND_DISPLAY= "$PROBE" 2>"$err" >/dev/null || status=$?
  [ "$status" = 1 ] || { echo "FAIL: DISPLAY='$d': exit status $status, expected 1" >&2; cat "$err" >&2; exit 1; }
  [ "$(wc -l <"$err")" = 1 ] || { echo "FAIL: DISPLAY='$d': not one line:" >&2; cat "$err" >&2; exit 1; }
  grep -q 'display' "$err" || { echo "FAIL: DISPLAY='$d': message does not name the display: $(cat "$err")" >&2; exit 1; }
done
echo ok
