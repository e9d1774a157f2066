# What both families of real-window tests share: time limits on the X tools and waiting for a
# window by name. Sourced by game_lib.sh and probe_lib.sh.

# xdotool and import can block for good when a window comes or goes under them; no call of
# theirs may outlast its moment, so each one gets a time limit (a hang then shows as a failure).
XDOTOOL_BIN=$(command -v xdotool || true)
IMPORT_BIN=$(command -v import || true)
xdotool() { timeout 5 "$XDOTOOL_BIN" "$@"; }
import() { timeout 20 "$IMPORT_BIN" "$@"; }

# wait_window NAME_REGEX [seconds]: id of the first visible window whose name matches.
wait_window() {
  local id="" t=${2:-10}
  for _ in $(seq $((t * 20))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}
