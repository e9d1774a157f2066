# Shared steps of the backend's real-window tests, sourced by probe_*.sh. They run under
# scripts/xvfb-run-test.sh, which gives them a private X server in DISPLAY (and openbox with
# --wm). PROBE is the xvfb_probe program.
set -euo pipefail

PROBE=${PROBE:?set PROBE to the xvfb_probe program}
. "$(dirname "${BASH_SOURCE[0]}")/x_lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb_lib.sh"
WORK=$(mktemp -d)
PIDS=()

cleanup() {
  stop_jobs "${PIDS[@]}"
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
log_has() { grep -qE "$2" "$WORK/$1.log" 2>/dev/null; }
wait_log() { wait_until "${3:-10}" log_has "$1" "$2"; }

# count_log NAME REGEX: how many lines of the log match.
count_log() { grep -cE "$2" "$WORK/$1.log" 2>/dev/null || true; }

# wait_caption CAPTION [seconds]: id of the visible window whose caption is exactly CAPTION.
# (xdotool's --name regex sees WM_NAME converted to the C locale, where a caption with a
# non-ASCII character such as the no-break space cannot match; getwindowname gives it whole.)
caption_window() {
  local id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null || true); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { WINDOW_ID=$id; return 0; }
  done
  return 1
}
wait_caption() {
  wait_until "${2:-10}" caption_window "$1" || return 1
  echo "$WINDOW_ID"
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
