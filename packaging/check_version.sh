#!/usr/bin/env bash
# One version: the project's (CMakeLists.txt). Every version the tree writes where it names the
# program (file names, the man pages' headings, changelog lines, defaults of scripts) is that
# one; NEWS, the built AppStream description and the built Debian changelog agree on what is
# released. Usage: check_version.sh SOURCE_DIR PROJECT_VERSION PACKAGING_BUILD_DIR APP_ID
set -uo pipefail
SOURCE_DIR=${1:?usage: check_version.sh SOURCE_DIR PROJECT_VERSION PACKAGING_BUILD_DIR APP_ID}
VERSION=${2:?}
BUILT=${3:?}
APP_ID=${4:?}
fail() { echo "FAIL: $*" >&2; exit 1; }
# A version without its trailing ".0" parts beyond the second, as NEWS and the man pages name it.
short() { local v=$1; while [[ $v =~ ^[0-9]+\.[0-9]+(\.[0-9]+)*\.0$ ]]; do v=${v%.0}; done; echo "$v"; }
SHORT=$(short "$VERSION")

# The tree's files as a release holds them (without build folders and NEWS, which names every
# release by design and is held against the built files below).
cd "$SOURCE_DIR" || fail "no $SOURCE_DIR"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard)
else
  mapfile -d '' files < <(find . -path './build*' -prune -o -path ./.git -prune -o -type f -printf '%P\0')
fi
number='[0-9]+(\.[0-9]+)+'
stale=()
for f in "${files[@]}"; do
  [ -f "$f" ] && [ "$f" != NEWS ] || continue
  while IFS= read -r hit; do
    v=$(grep -oE "$number" <<<"${hit#*:}" | head -1)
    [ "$v" = "$VERSION" ] || [ "$(short "$v")" = "$SHORT" ] || stale+=("$f:$hit")
  done < <(grep -InoE "([Kk]alotta[ _-]|kalotta \(|VERSION:-)$number" "$f")
done
[ ${#stale[@]} -eq 0 ] || fail "versions other than the project's $VERSION written in the tree:$(printf '\n  %s' "${stale[@]}")"

# NEWS: its dated headings are the releases, newest first; the newest is the project's version.
mapfile -t news < <(sed -nE 's/^Version ([0-9.]+) \(([0-9]{4}-[0-9]{2}-[0-9]{2})\)$/\1 \2/p' "$SOURCE_DIR/NEWS")
[ ${#news[@]} -gt 0 ] || fail "NEWS dates no release"
[ "${news[0]%% *}" = "$SHORT" ] || fail "NEWS's newest release is ${news[0]%% *}, the project's version $VERSION"
date=${news[0]#* }

# The AppStream releases: those of NEWS, in its order.
meta=$BUILT/$APP_ID.metainfo.xml
[ -f "$meta" ] || fail "no built $meta"
mapfile -t releases < <(grep -oE '<release [^>]*>' "$meta" |
  sed -nE 's/.*version="([^"]*)".*date="([^"]*)".*/\1 \2/p' | while read -r v d; do echo "$(short "$v") $d"; done)
[ "${releases[*]}" = "${news[*]}" ] || fail "the AppStream releases ($(printf '%s; ' "${releases[@]}")) are not NEWS's ($(printf '%s; ' "${news[@]}"))"

# The Debian changelog: its entry is the project's version, dated as NEWS dates it.
log=$BUILT/changelog
[ -f "$log" ] || fail "no built $log"
head -1 "$log" | grep -qE "^kalotta \\($VERSION\\) " || fail "the changelog's entry is not $VERSION: $(head -1 "$log")"
when=$(sed -nE 's/^ -- .*  (.*)$/\1/p' "$log" | head -1)
[ "$(date -u -d "$when" +%F 2>/dev/null)" = "$date" ] || fail "the changelog is dated \"$when\", NEWS $date"
[ "$(date -u -d "$when" '+%a, %d %b %Y %T %z')" = "$when" ] || fail "the changelog's date \"$when\" is not as RFC 2822 writes it"
echo "ok: $VERSION, released $date; ${#news[@]} releases in NEWS"
