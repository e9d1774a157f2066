# The one way every real-window run here gets its X server. Sourced by scripts/xvfb-run-test.sh,
# tests/xvfb/game_lib.sh and benchmarks/start_figures.sh.

XVFB_PIDS=()

# stop_jobs PID...: ends those of these background jobs of this shell that still run, the last
# first, and waits for each. A job that has ended is left alone: on a busy machine its process
# number soon belongs to another process (another test's X server or window manager).
stop_jobs() {
  local running i p list=("$@")
  running=" $(jobs -pr | tr '\n' ' ') "
  for ((i = ${#list[@]} - 1; i >= 0; i--)); do
    p=${list[i]}
    if [[ $running == *" $p "* ]]; then kill "$p" 2>/dev/null || true; fi
    wait "$p" 2>/dev/null || true
  done
}

# start_time PID: when the process began (clock ticks since boot), to tell it from a later
# process of the same number.
start_time() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  set -- $stat
  echo "${20}"
}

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
  # -noreset: what a run sets on the root window (X resources) stays while no client is connected.
  Xvfb -displayfd 9 -screen 0 "${screen}x24" -nolisten tcp -noreset -br 9>"$dir/display" 2>"$dir/xvfb.err" &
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
  if [ "$wm" = wm ]; then
    openbox --sm-disable >/dev/null 2>"$dir/openbox.err" &
    pid=$!
    XVFB_PIDS+=("$pid")
    # openbox is ready when it has claimed the screen's window-manager selection.
    end=$(($(date +%s%N) + 10000000000))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
      if [ "$(date +%s%N)" -ge "$end" ] || ! kill -0 "$pid" 2>/dev/null; then
        if kill -0 "$pid" 2>/dev/null; then
          echo "openbox did not start within 10 s:" >&2
        else
          local status=0
          wait "$pid" || status=$?
          echo "openbox ended with status $status; the X server is $(kill -0 "${XVFB_PIDS[0]}" 2>/dev/null && echo running || echo gone):" >&2
        fi
        cat "$dir/openbox.err" >&2
        rm -rf "$dir"
        return 1
      fi
      sleep 0.02
    done
  fi
  rm -rf "$dir"
  return 0
}
