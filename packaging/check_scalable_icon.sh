#!/usr/bin/env bash
# The scalable icon is the same drawing as the pictures: rendered at 256 pixels it matches the
# 256-pixel PNG but for a few pixels of antialiasing.
# Usage: check_scalable_icon.sh ICON_DIR (the asset generator's <size>x<size>/apps folders)
set -uo pipefail
DIR=${1:?usage: check_scalable_icon.sh ICON_DIR}
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in rsvg-convert compare; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (bash scripts/setup.sh)"; exit 77; }
done
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
rsvg-convert -w 256 -h 256 -o "$WORK/svg.png" "$DIR/scalable/apps/kalotta.svg" || fail "rsvg-convert cannot render the icon"
# Pixels (colour or alpha) more than 3 % apart: at most 0.5 % of them.
differ=$(compare -metric AE -fuzz 3% "$WORK/svg.png" "$DIR/256x256/apps/kalotta.png" null: 2>&1)
[[ $differ =~ ^[0-9]+$ ]] || fail "compare: $differ"
echo "$differ of 65536 pixels differ"
[ "$differ" -le 327 ] || fail "the scalable icon renders otherwise than the 256-pixel picture ($differ pixels)"
