#!/usr/bin/env bash
# One list of Build-Depends: packaging/build-depends, the README's "Packaging" section and
# the debian/control that check_debian_build.sh writes name the same relations, and
# scripts/setup.sh installs them: its packages for building are the Build-Depends without
# <!nocheck>, with build-essential (which every Debian build has without naming it) and the
# package's Recommends (what the game runs); its packages for testing hold the rest.
#   check_build_depends.sh SOURCE_DIR
set -euo pipefail
cd "$1"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A field's relations, one a line, from "Build-Depends: a, b <!nocheck>,\n c" (indented lines
# continue it).
relations() { # FIELD < TEXT
  awk -v field="$1" '
    found && /^[ \t]/ { text = text " " $0; next }
    found { exit }
    $1 == field ":" { found = 1; sub(/^[^:]*:/, ""); text = $0 }
    END { print text }' | tr ',' '\n' | sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e 's/[[:space:]]\+/ /g' -e '/^$/d'
}
# The words of a bash array in setup.sh, comments aside.
setup_list() { # NAME
  awk -v name="$1" '$0 ~ "^" name "=\\(" { on = 1; next } on && /^\)/ { exit } on { sub(/#.*/, ""); print }' \
    scripts/setup.sh | tr -s ' \t' '\n\n' | sed '/^$/d' | sort -u
}

file=$(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' packaging/build-depends | sed 's/[[:space:]]\+/ /g')
[ -n "$file" ] || fail "packaging/build-depends names no package"
# The README shows the field as an indented block.
readme=$(sed -n '/^## Packaging/,/^## /p' README.md | sed -n 's/^    //p' | relations Build-Depends)
control=$(bash packaging/check_debian_build.sh --control . | relations Build-Depends)
[ "$readme" = "$file" ] ||
  fail "the README's Build-Depends are not packaging/build-depends:$(diff <(echo "$file") <(echo "$readme") | sed -n 's/^[<>]/\n&/p')"
[ "$control" = "$file" ] ||
  fail "the test's debian/control has other Build-Depends:$(diff <(echo "$file") <(echo "$control") | sed -n 's/^[<>]/\n&/p')"

name() { sed 's/[ (<].*//'; }
build=$(grep -v '<!nocheck>' <<<"$file" | name | grep -vx debhelper-compat || true)
tests=$(grep '<!nocheck>' <<<"$file" | name || true)
recommends=$(bash packaging/check_debian_build.sh --control . | relations Recommends | name)
expected=$(printf '%s\n' $build build-essential $recommends | sort -u)
play=$(setup_list play_packages)
[ "$play" = "$expected" ] ||
  fail "setup.sh's play_packages are not the Build-Depends without <!nocheck> (with build-essential and the Recommends):$(diff <(echo "$expected") <(echo "$play") | sed -n 's/^[<>]/\n&/p')"
test_packages=$(setup_list test_packages)
for p in $tests debhelper; do
  grep -qx "$p" <<<"$test_packages" || fail "$p (a Build-Depends for the tests) is not in setup.sh's test_packages"
done
echo "$(wc -l <<<"$file") Build-Depends agree: packaging/build-depends, README.md, the test's debian/control, scripts/setup.sh"
