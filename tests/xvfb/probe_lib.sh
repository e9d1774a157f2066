# Shared steps of the backend's real-window tests, sourced by probe_*.sh. They run under
# scripts/xvfb-run-test.sh, which gives them a private X server in DISPLAY (and openbox with
# --wm). PROBE is the xvfb_probe program.
set -euo pipefail

PROBE=${PROBE:?set PROBE to the xvfb_probe program}
. "$(dirname "${BASH_SOURCE[0]}")/x_lib.sh"
WORK=$(mktemp -d)
PIDS=()

cleanup() {
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    kill "${PIDS[i]}" 2>/dev/null || true
    wait "${PIDS[i]}" 2>/dev/null || true
  done
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in "$WORK"/*.log; do
    [ -f "$f" ] && { echo "--- $f" >&2; tail -30 "$f" >&2; }
  done
  exit 1
}

# start_probe NAME args...: runs the probe in the background, logging to $WORK/NAME.log, and
# waits until it has shown its windows. Its pid in PROBE_PID.
start_probe() {
  local name=$1
  shift
  "$PROBE" --log "$WORK/$name.log" "$@" 2>"$WORK/$name.err" &
  PROBE_PID=$!
  PIDS+=($PROBE_PID)
  wait_log "$name" '^ready' 10 || fail "probe $name did not start: $(cat "$WORK/$name.err")"
}

# wait_log NAME REGEX [seconds]: waits until the probe's log has a line matching REGEX.
wait_log() {
  local t=${3:-5}
  for _ in $(seq $((t * 50))); do
    grep -qE "$2" "$WORK/$1.log" 2>/dev/null && return 0
    sleep 0.02
  done
  return 1
}

# count_log NAME REGEX: how many lines of the log match.
count_log() { grep -cE "$2" "$WORK/$1.log" 2>/dev/null || true; }

# wait_caption CAPTION [seconds]: id of the visible window whose caption is exactly CAPTION.
# (xdotool's --name regex sees WM_NAME converted to the C locale, where a caption with a
# non-ASCII character such as the no-break space cannot match; getwindowname gives it whole.)
wait_caption() {
  local id t=${2:-5}
  for _ in $(seq $((t * 20))); do
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null || true); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
    done
    sleep 0.05
  done
  return 1
}

# geometry ID: sets WX WY (absolute upper-left) and WW WH (size) from xwininfo.
geometry() {
  local info
  info=$(xwininfo -id "$1")
  WX=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  WY=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WW=$(sed -n 's/.*Width: *//p' <<<"$info")
  WH=$(sed -n 's/.*Height: *//p' <<<"$info")
}

# pixel X Y: the screen pixel at (X, Y) as rrggbb.
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -1 \
    | grep -o '#[0-9A-Fa-f]\{6\}' | head -1 | tr -d '#' | tr 'A-F' 'a-f'
}

expect_pixel() {
  local got
  got=$(pixel "$1" "$2")
  [ "$got" = "$3" ] || fail "pixel ($1, $2) is $got, expected $3 ($4)"
}

# wait_pixel X Y RRGGBB WHAT: the pixel takes the colour within a second or two.
wait_pixel() {
  for _ in $(seq 40); do
    [ "$(pixel "$1" "$2")" = "$3" ] && return 0
    sleep 0.05
  done
  expect_pixel "$@"
}

# wait_exit PID [seconds]: waits for the process to end; its exit code in EXIT_CODE.
wait_exit() {
  local t=${2:-5}
  for _ in $(seq $((t * 50))); do
    if ! kill -0 "$1" 2>/dev/null; then
      EXIT_CODE=0
      wait "$1" || EXIT_CODE=$?
      return 0
    fi
    sleep 0.02
  done
  return 1
}
