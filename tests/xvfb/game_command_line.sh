#!/usr/bin/env bash
# --help and --version print and end with code 0 without a display; a wrong option says what
# was wrong (an unknown one: which options there are) and ends with code 2, also without one.
set -uo pipefail
GAME=${GAME:?set GAME to the kalotta executable}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$GAME" "$@" >"$out" 2>&1; }

run --help || fail "--help ended with $?"
for o in --zoom=PROZENT --zoom=fit --help --version Tasten: F1 Pause Strg+Plus Bestwerte; do
  grep -q -- "$o" "$out" || fail "--help does not name $o: $(cat "$out")"
done
run --version || fail "--version ended with $?"
# The GNU form: the name and the version of the executable's own record as the build wrote it,
# the copyright line, then the licences and the warranty in the game's language.
[ "$(sed -n 1p "$out")" = "kalotta ${VERSION:?the project version}" ] || fail "--version's first line: $(cat "$out")"
sed -n 2p "$out" | grep -qx 'Copyright (C) [0-9]\{4\}\(-[0-9]\{4\}\)\? QMV-Software' || fail "--version's copyright line: $(cat "$out")"
for line in '^Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>\.$' \
    'SIL Open Font License 1\.1' '^Dies ist freie Software' '^Es gibt KEINE GARANTIE'; do
  grep -q -- "$line" "$out" || fail "--version lacks \"$line\": $(cat "$out")"
done
run --zoom=1000
rc=$?
[ "$rc" = 2 ] || fail "a zoom out of range ended with $rc"
grep -q '^kalotta: --zoom' "$out" || fail "a zoom out of range said: $(cat "$out")"
run --zoom 1000
[ $? = 2 ] || fail "a separate zoom value out of range did not end with 2"
grep -q '^kalotta: --zoom' "$out" || fail "a separate zoom value out of range said: $(cat "$out")"
run --frobnicate
[ $? = 2 ] || fail "an unknown option did not end with 2"
grep -q -- '--frobnicate.*--zoom=PROZENT.*--help.*--version' "$out" || fail "an unknown option said: $(cat "$out")"
echo ok
