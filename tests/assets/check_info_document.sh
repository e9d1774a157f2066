#!/usr/bin/env bash
# The info document: every font embedded, the pages its source names (guidePages and the
# opening comment's "N-page"), tagged.
#   check_info_document.sh KT_INFO.pdf document.cpp
set -euo pipefail
pdf=$1 source=$2
for tool in pdfinfo pdffonts; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (poppler-utils)" >&2; exit 77; }
done
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
fonts=$(pdffonts "$pdf" | tail -n +3)
[ -n "$fonts" ] || fail "$pdf names no font"
# The columns from the end: emb sub uni object ID (the type may have spaces).
not_embedded=$(awk '$(NF-4) != "yes"' <<<"$fonts")
[ -z "$not_embedded" ] || fail "fonts not embedded: $not_embedded"

pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
said=$(sed -n 's/^constexpr int guidePages = \([0-9]*\);.*/\1/p' "$source")
[ -n "$said" ] || fail "$source names no guidePages"
[ "$pages" = "$said" ] || fail "$pdf has $pages pages; $source says $said"
words=(zero one two three four five six seven eight nine)
head -3 "$source" | grep -q "a ${words[$said]}-page" || fail "the opening comment of $source does not say ${words[$said]}-page"
pdfinfo "$pdf" | grep -q '^Tagged: *yes' || fail "$pdf is not tagged"
echo "ok: $pages pages, fonts embedded, tagged"
