# The one way every real-window run here gets its X server. Sourced by scripts/xvfb-run-test.sh,
# tests/xvfb/game_lib.sh and benchmarks/start_figures.sh.

XVFB_PIDS=()

# start_xvfb WIDTHxHEIGHT [wm]: a private X server on a free display number (Xvfb picks it),
# optionally with the openbox window manager, ready when this returns. Exports DISPLAY and
# adds the processes to XVFB_PIDS (the caller ends them). Returns 77 (the tests' "skipped") when
# Xvfb or openbox is not installed, 1 when the server does not come up.
start_xvfb() {
  local screen=$1 wm=${2:-} dir pid
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed (apt-get install xvfb)" >&2
    return 77
  fi
  if [ "$wm" = wm ] && ! command -v openbox >/dev/null 2>&1; then
    echo "SKIP: openbox is not installed (apt-get install openbox)" >&2
    return 77
  fi
  dir=$(mktemp -d)
  Xvfb -displayfd 9 -screen 0 "${screen}x24" -nolisten tcp -br 9>"$dir/display" 2>"$dir/xvfb.err" &
  pid=$!
  XVFB_PIDS+=("$pid")
  # Limits are generous (10 s): under a loaded machine the server comes late, and waiting costs
  # only the time it takes.
  local end=$(($(date +%s%N) + 10000000000))
  until [ -s "$dir/display" ] || ! kill -0 "$pid" 2>/dev/null || [ "$(date +%s%N)" -ge "$end" ]; do
    sleep 0.02
  done
  if [ ! -s "$dir/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.err" >&2
    rm -rf "$dir"
    return 1
  fi
  export DISPLAY=:$(head -1 "$dir/display")
  rm -rf "$dir"
  if [ "$wm" = wm ]; then
    openbox --sm-disable >/dev/null 2>&1 &
    XVFB_PIDS+=("$!")
    # openbox is ready when it has claimed the screen's window-manager selection.
    end=$(($(date +%s%N) + 10000000000))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
      if [ "$(date +%s%N)" -ge "$end" ]; then
        echo "openbox did not start" >&2
        return 1
      fi
      sleep 0.02
    done
  fi
  return 0
}
