#!/usr/bin/env bash
# The shared Xvfb starter: servers started in network namespaces of their own still get display
# numbers of their own, and each keeps the socket through which a client from yet another
# namespace (a game started with unshare -n) reaches it.
set -euo pipefail
. "$(dirname "$0")/../../scripts/xvfb_lib.sh"
command -v Xvfb >/dev/null && command -v xdpyinfo >/dev/null || { echo "SKIP: Xvfb or xdpyinfo missing" >&2; exit 77; }
unshare -n true 2>/dev/null || { echo "SKIP: no network namespaces here" >&2; exit 77; }
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Four servers at once, each from a namespace of its own, each kept until told to end.
for i in 1 2 3 4; do
  unshare -n bash -c '. "$1"; start_xvfb 64x64 || exit 1; echo "$DISPLAY" >"$2.display"; until [ -e "$2.end" ]; do sleep 0.05; done; kill "${XVFB_PIDS[@]}"' \
    _ "$(dirname "$0")/../../scripts/xvfb_lib.sh" "$work/$i" &
  pids+=($!)
done
for i in 1 2 3 4; do
  end=$(($(date +%s) + 20))
  until [ -s "$work/$i.display" ]; do [ "$(date +%s)" -lt "$end" ] || fail "server $i did not start"; sleep 0.05; done
done
displays=$(cat "$work"/*.display | sort -u | wc -l)
[ "$displays" = 4 ] || fail "four servers share display numbers: $(cat "$work"/*.display | tr '\n' ' ')"
for i in 1 2 3 4; do
  d=$(cat "$work/$i.display")
  unshare -n xdpyinfo -display "$d" >/dev/null 2>&1 || fail "server $i ($d) cannot be reached from another namespace"
done
touch "$work"/{1,2,3,4}.end
wait
echo ok
