#!/usr/bin/env bash
# The copyright files name real paths: every "Files:" pattern of the Debian package's copyright
# (packaging/copyright), of the one the Debian build test writes and of .reuse/dep5 matches a
# file of the sources. Usage: check_copyright.sh SOURCE_DIR
set -uo pipefail
cd "${1:?usage: check_copyright.sh SOURCE_DIR}" || exit 1
fail() { echo "FAIL: $*" >&2; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard)
else
  mapfile -d '' files < <(find . -path './build*' -prune -o -path ./.git -prune -o -type f -printf '%P\0')
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
sed -n "/<<'COPYRIGHT'$/,/^COPYRIGHT$/p" packaging/check_debian_build.sh | sed '1d;$d' >"$WORK/debian-build-copyright"
[ -s "$WORK/debian-build-copyright" ] || fail "no copyright file found in packaging/check_debian_build.sh"
bad=()
for copyright in packaging/copyright .reuse/dep5 "$WORK/debian-build-copyright"; do
  # A Files field's patterns, its continuation lines too.
  patterns=$(awk '/^Files:/ { on = 1; sub(/^Files:/, ""); print; next } on && /^[ \t]/ { print; next } { on = 0 }' "$copyright")
  [ -n "$patterns" ] || fail "$copyright has no Files field"
  set -f
  for p in $patterns; do
    found=
    for f in "${files[@]}"; do
      # shellcheck disable=SC2053 # the pattern is a pattern
      if [[ $f == $p ]]; then found=1; break; fi
    done
    [ -n "$found" ] || bad+=("${copyright#"$WORK/"}: $p")
  done
  set +f
done
[ ${#bad[@]} -eq 0 ] || fail "Files patterns that match no file of the sources:$(printf '\n  %s' "${bad[@]}")"
echo ok
