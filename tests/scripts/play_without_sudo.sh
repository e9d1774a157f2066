#!/usr/bin/env bash
# play.sh on a Debian without sudo, run by a user who is not root, with packages missing: it
# prints the exact apt-get line for root and stops, installing and building nothing.
# The machine is a scratch one: a PATH of the few tools the scripts use, without sudo, and
# stand-ins for id (a user), dpkg-query (two packages missing), apt-get and cmake (which must
# not run). Usage: play_without_sudo.sh SOURCE_DIR
set -uo pipefail
SOURCE_DIR=${1:?usage: play_without_sudo.sh SOURCE_DIR}
fail() { echo "FAIL: $*" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/bin" "$WORK/tree/scripts"
cp "$SOURCE_DIR/scripts/play.sh" "$SOURCE_DIR/scripts/setup.sh" "$WORK/tree/scripts/"
for tool in bash dirname basename grep cat; do
  ln -s "$(command -v "$tool")" "$WORK/bin/$tool" || fail "no $tool here"
done
stub() { printf '#!%s\n%s\n' "$(command -v bash)" "$2" >"$WORK/bin/$1" && chmod +x "$WORK/bin/$1"; }
stub id 'echo 1000'
stub dpkg-query 'case "$*" in *libsdl2-dev*|*xdg-utils*) exit 1 ;; *) echo "install ok installed" ;; esac'
stub apt-get "echo \"apt-get \$*\" >>'$WORK/ran'"
stub cmake "echo \"cmake \$*\" >>'$WORK/ran'"
PATH=$WORK/bin bash "$WORK/tree/scripts/play.sh" >"$WORK/out" 2>&1
rc=$?
[ "$rc" != 0 ] || fail "play.sh went on without sudo: $(cat "$WORK/out")"
[ ! -e "$WORK/ran" ] || fail "play.sh ran $(cat "$WORK/ran")"
grep -qx '  apt-get update && apt-get install -y --no-install-recommends libsdl2-dev xdg-utils' "$WORK/out" ||
  fail "play.sh did not print the line for root: $(cat "$WORK/out")"
grep -q 'As root' "$WORK/out" || fail "play.sh does not say who runs it: $(cat "$WORK/out")"
grep -q 'sudo: command not found' "$WORK/out" && fail "play.sh still tries sudo: $(cat "$WORK/out")"
echo "ok: $(cat "$WORK/out")"
