#!/usr/bin/env bash
# The desktop metadata as built: the menu entry valid, English its source language with German
# beside it (no "[en]"), keywords in both; the AppStream description valid under
# `appstreamcli validate --pedantic` as this build wrote it and as a build given the public
# addresses writes it, those addresses then in it and none otherwise.
# Usage: check_metadata.sh PACKAGING_SOURCE_DIR PACKAGING_BUILD_DIR APP_ID NEWS
set -uo pipefail
HERE=${1:?usage: check_metadata.sh PACKAGING_SOURCE_DIR PACKAGING_BUILD_DIR APP_ID NEWS}
BUILT=${2:?}
APP_ID=${3:?}
NEWS=${4:?}
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (bash scripts/setup.sh)"; exit 77; }
done
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

entry=$BUILT/$APP_ID.desktop
out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
! grep -n '\[en\]=' "$entry" || fail "the desktop entry has English translations: English is its source"
# Every text the player reads has its German translation, the keywords too.
for key in GenericName Comment Keywords; do
  grep -q "^$key=" "$entry" && grep -q "^$key\[de\]=" "$entry" || fail "the desktop entry lacks $key or $key[de]"
done
[ "$(grep -c '^Name\[de\]=' "$entry")" = "$(grep -c '^\[Desktop Action ' "$entry")" ] ||
  fail "not every action has a German name"

validate() {
  local out
  out=$(appstreamcli validate --no-net --pedantic --explain "$1" 2>&1) || fail "appstreamcli validate ($2): $out"
  ! grep -qE '^[EWIP]: ' <<<"$out" || fail "appstreamcli validate ($2): $out"
}
meta=$BUILT/$APP_ID.metainfo.xml
validate "$meta" "as built"
grep -q 'xml:lang="en"' "$meta" && fail "the AppStream description has English translations: English is its source"
grep -q '<keyword xml:lang="de">' "$meta" || fail "no German keywords in the AppStream description"
# The rating names every attribute (all "none": a puzzle of balls).
[ "$(grep -c '<content_attribute id="[a-z-]*">none</content_attribute>' "$meta")" -ge 27 ] ||
  fail "the content rating does not name every OARS 1.1 attribute"

# The addresses of a build that has them: here the documentation domain, which is nobody's.
home=https://example.org/kalotta
cmake -D TEMPLATE="$BUILT/metainfo.xml.configured" -D NEWS="$NEWS" -D OUT="$WORK/with.xml" \
  -D HOMEPAGE=$home -D BUGTRACKER=$home/issues -D SCREENSHOTS=$home/docs \
  -P "$HERE/metainfo.cmake" >"$WORK/gen.out" 2>&1 || fail "metainfo.cmake with addresses: $(cat "$WORK/gen.out")"
validate "$WORK/with.xml" "with addresses"
for want in "<url type=\"homepage\">$home</url>" "<url type=\"bugtracker\">$home/issues</url>" \
    ">$home/docs/screenshot.png</image>"; do
  grep -qF "$want" "$WORK/with.xml" || fail "with addresses, the description lacks $want"
done
# Without them (this build, unless it was given some): no address at all but the licences'.
if ! grep -q '^KALOTTA_HOMEPAGE:STRING=.' "$BUILT/../CMakeCache.txt"; then
  grep -nE '<url|<screenshot|https?://' "$meta" && fail "the description names an address no one gave the build"
fi
echo ok
