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

# start_xvfb WIDTHxHEIGHT [wm]: a private X server on a free display number,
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
  # The display number is ours alone only through the server's lock file (/tmp/.X<n>-lock),
  # which Xvfb skips when it picks a number itself (-displayfd): a server in another network
  # namespace then takes a number in use and unlinks that server's socket in /tmp/.X11-unix, so
  # that no client outside the first one's namespace can reach it any more. So the number is
  # chosen here, at random, and tried until a server holds its lock.
  local n end answered
  # Limits are generous (10 s): under a loaded machine the server comes late, and waiting costs
  # only the time it takes.
  end=$(($(date +%s%N) + 10000000000))
  while :; do
    n=$((100 + RANDOM % 30000))
    # -noreset: what a run sets on the root window (X resources) stays while no client is connected.
    Xvfb ":$n" -screen 0 "${screen}x24" -nolisten tcp -noreset -br 2>"$dir/xvfb.err" &
    pid=$!
    # Ready: the lock names this server and the display answers. Gone: the number was taken.
    answered=no
    until [ "$(date +%s%N)" -ge "$end" ] || ! kill -0 "$pid" 2>/dev/null; do
      if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$pid" ] && xdpyinfo -display ":$n" >/dev/null 2>&1; then
        answered=yes
        break
      fi
      sleep 0.02
    done
    [ "$answered" = yes ] && break
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ "$(date +%s%N)" -ge "$end" ]; then
      echo "Xvfb did not start:" >&2
      cat "$dir/xvfb.err" >&2
      rm -rf "$dir"
      return 1
    fi
  done
  XVFB_PIDS+=("$pid")
  export DISPLAY=:$n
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
