#!/usr/bin/env bash
# Saves under Wine against kill -9: a program saving a settings-like file over and over through
# the game's replacement (save_loop.exe, the first argument) is killed at a moment of chance
# during its saves, KILLS times (100 unless given). After each kill the file must be whole (the
# old or a new generation, never missing, never broken), and the next start must read at least
# what the killed run had saved. Then: crash leftovers of the save's own pattern go with the next
# save while look-alikes stay, a complete new file beside a missing one is taken up at the start,
# and a folder without the right to add files is answered as one.
set -euo pipefail
command -v wine >/dev/null 2>&1 || { echo "SKIP: wine is not installed (setup.sh --windows)" >&2; exit 77; }
[ $# -ge 1 ] || { echo "usage: $0 save_loop.exe [KILLS]" >&2; exit 2; }
. "$(dirname "$0")/../../scripts/wine_lib.sh"
PROG=$1
KILLS=${2:-100}
work=$(mktemp -d)
trap 'end_wine "$work/prefix"; rm -rf "$work"' EXIT
if [ -n "${WINE_TEMPLATE:-}" ] && [ -f "$WINE_TEMPLATE/system.reg" ]; then
  copy_wine_prefix "$WINE_TEMPLATE" "$work/prefix"
else
  make_wine_prefix "$work/prefix"
fi
export WINEPREFIX=$work/prefix
start_wine "$WINEPREFIX"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
dir=$work/saves
mkdir -p "$dir"
cp "$PROG" "$work/save_loop.exe"
file=$(winepath -w "$dir/ktmrk" 2>/dev/null)

# The text of generation N, as save_loop writes it.
generation() {
  local i
  printf 'Gen=%s\r\n' "$1"
  for i in $(seq 0 29); do printf 'Zeile%s=%s\r\n' "$i" "$1"; done
  printf 'Ende=%s\r\nLaut=55\r\n' "$1"
}
# state FILE: "missing", "broken" or the generation the whole file holds.
state() {
  [ -f "$1" ] || { echo missing; return; }
  local n
  n=$(head -c 20 "$1" | sed -n '1s/^Gen=\([0-9]*\)\r$/\1/p')
  if [ -n "$n" ] && cmp -s "$1" <(generation "$n"); then echo "$n"; else echo broken; fi
}
# run ARGS...: save_loop in the foreground, its output on stdout.
run() { wine "$work/save_loop.exe" "$@" </dev/null 2>/dev/null | tr -d '\r'; }

missing=0 broken=0 lost=0 saved=0
for k in $(seq "$KILLS"); do
  out=$work/run.out
  : >"$out"
  wine "$work/save_loop.exe" "$file" </dev/null >"$out" 2>/dev/null &
  pid=$!
  # The first save of this run is done: from here on every moment is one during a save.
  for _ in $(seq 1000); do grep -q '^saved' "$out" && break; kill -0 $pid 2>/dev/null || break; sleep 0.01; done
  grep -q '^saved' "$out" || fail "kill $k: save_loop did not save: $(cat "$out")"
  read_now=$(sed -n 's/^read \([a-z0-9]*\)\r*$/\1/p' "$out")
  # The previous run saved more than it was killed at; the start must read at least that.
  if [ "$k" -gt 1 ] && { [ "$read_now" = missing ] || [ "$read_now" = broken ] || [ "$read_now" -lt "$saved" ]; }; then
    lost=$((lost + 1))
    echo "kill $((k - 1)): the next start read $read_now, the killed run had saved $saved" >&2
  fi
  saved=$(sed -n 's/^saved \([0-9]*\)\r*$/\1/p' "$out")
  sleep "0.0$((RANDOM % 10))$((RANDOM % 10))"
  kill -9 $pid
  wait $pid 2>/dev/null || true
  s=$(state "$dir/ktmrk")
  case $s in
  missing) missing=$((missing + 1)) ;;
  broken) broken=$((broken + 1)) ;;
  esac
  if [ "$s" = missing ] || [ "$s" = broken ]; then echo "kill $k: ktmrk $s, $(ls -A "$dir" | wc -l) files beside it" >&2; fi
done
echo "kills: $KILLS, ktmrk missing after a kill: $missing, broken: $broken, saves lost at the next start: $lost"
[ "$missing" = 0 ] && [ "$broken" = 0 ] && [ "$lost" = 0 ] || fail "$missing missing, $broken broken, $lost lost"
# What the kills left beside it are complete new files (killed between their writing and their
# rename), or empty ones (killed between their making and their mark for deletion while written).
young=()
for f in "$dir"/.ktmrk-*; do
  [ -e "$f" ] || continue
  s=$(state "$f")
  [ "$s" != missing ] && { [ "$s" != broken ] || [ ! -s "$f" ]; } || fail "a kill left a broken new file $(basename "$f")"
  young+=("$(basename "$f")")
done
echo "new files left by the kills: ${#young[@]}"

# Leftovers of earlier crashes (ten minutes old) go with the next save: new files of the save's
# own pattern, and a backup of the old file as Wine's ReplaceFileW left them. Look-alikes stay,
# and so do another user's, one that is no settings file, and the young ones of the kills.
old=$(date -d '10 minutes ago' +%Y%m%d%H%M.%S)
plant() { generation 7 >"$dir/$1" && touch -t "$old" "$dir/$1"; }
gone=(.ktmrk-OLDOLD .ktmrk-a1B2c3 rf1a2b.tmp RF9F.TMP)
kept=(.ktmrk-OLDOL .ktmrk-OLDOLDX .ktmrk-OLD-OL .ktbest-OLDOLD ktmrk-OLDOLD .KTMRK-OLDOLD rf1a2b.txt rfXYZ.tmp rf12345.tmp
  .ktmrk-NOBODY rf3c3c.tmp)
for f in "${gone[@]}" "${kept[@]}"; do plant "$f"; done
# Another user's (as root only; without, it is no leftover of the user's anyway).
if [ "$(id -u)" = 0 ]; then chown nobody "$dir/.ktmrk-NOBODY"; else rm "$dir/.ktmrk-NOBODY" && kept=("${kept[@]/.ktmrk-NOBODY/}"); fi
printf 'Gen=7\0binary' >"$dir/rf3c3c.tmp" && touch -t "$old" "$dir/rf3c3c.tmp"
mkdir "$dir/.ktmrk-FOLDER" && touch -t "$old" "$dir/.ktmrk-FOLDER"
kept+=(.ktmrk-FOLDER "${young[@]}")
[ "$(run "$file" once | sed -n '$s/^saved .*/saved/p')" = saved ] || fail "the save after the kills failed"
for f in "${gone[@]}"; do [ ! -e "$dir/$f" ] || fail "the leftover $f was not removed"; done
for f in "${kept[@]}"; do [ -z "$f" ] || [ -e "$dir/$f" ] || fail "$f was removed"; done
echo "leftovers: ${#gone[@]} removed, ${#kept[@]} look-alikes and young ones kept"

# No settings file, but a complete new one beside it: the start takes up the newest non-empty one.
rm -rf "$dir" && mkdir "$dir"
generation 4000 >"$dir/.ktmrk-OLDER1" && touch -d '1 minute ago' "$dir/.ktmrk-OLDER1"
generation 5000 >"$dir/.ktmrk-TAKEUP" && touch -d '30 seconds ago' "$dir/.ktmrk-TAKEUP"
: >"$dir/.ktmrk-EMPTY1"
got=$(run "$file" read)
[ "$got" = "read 5000" ] || fail "the start read '$got', not the newest complete new file"
[ "$(state "$dir/ktmrk")" = 5000 ] && [ ! -e "$dir/.ktmrk-TAKEUP" ] || fail "the new file was not put in the settings file's place"
echo "a complete new file beside a missing one: taken up"

# Under Wine a link of the host is no link to Windows but the file it names (or nothing): a save
# replaces the name itself, and neither a file it leads to nor one where a dangling link points
# is written.
mkdir "$work/system" && printf 'root:x:0:0:root:/root:/bin/bash\n' >"$work/system/passwd" && chmod 0644 "$work/system/passwd"
cp -p "$work/system/passwd" "$work/passwd.copy"
rm -rf "$dir" && mkdir "$dir"
ln -s "$work/system/passwd" "$dir/ktmrk"
[ "$(run "$file" once | sed -n '$s/^saved .*/saved/p')" = saved ] || fail "the save over a link failed"
cmp -s "$work/system/passwd" "$work/passwd.copy" && [ "$(stat -c %a "$work/system/passwd")" = 644 ] || fail "the save wrote the file a link led to"
rm -f "$dir/ktmrk" && ln -s "$work/system/cron" "$dir/ktmrk"
[ "$(run "$file" once | sed -n '$s/^saved .*/saved/p')" = saved ] || fail "the save over a dangling link failed"
[ ! -e "$work/system/cron" ] || fail "the save made the file a dangling link named"
echo "links of the host: their targets untouched"

# The folder's rights decide whether it takes the settings, not a file tried in it: one whose
# rights take the adding of files away answers no, also for root (whom Linux would let write).
mkdir "$work/open" "$work/shut" && chmod 0555 "$work/shut"
[ "$(run "$(winepath -w "$work/open")" writable)" = yes ] || fail "a writable folder was answered as not writable"
[ "$(run "$(winepath -w "$work/shut")" writable)" = no ] || fail "a read-only folder was answered as writable"
[ -z "$(find "$work/open" "$work/shut" -mindepth 1)" ] || fail "the answer left a file behind"
echo "folder rights: writable yes, read-only no"
echo "ok"
