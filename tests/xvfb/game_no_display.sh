#!/usr/bin/env bash
# Without a display the game says so in one line on stderr and ends with code 1.
set -uo pipefail
GAME=${GAME:?set GAME to the kalotta executable}
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$GAME" 2>"$err" >/dev/null
rc=$?
[ "$rc" = 1 ] || { echo "FAIL: exit code $rc" >&2; exit 1; }
[ "$(wc -l <"$err")" = 1 ] || { echo "FAIL: not one line on stderr:" >&2; cat "$err" >&2; exit 1; }
grep -q '^kalotta: ' "$err" || { echo "FAIL: $(cat "$err")" >&2; exit 1; }
echo ok
