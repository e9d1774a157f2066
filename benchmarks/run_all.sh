#!/usr/bin/env bash
# Every figure of the benchmarks in one run, each beside its physical floor or a peer measured
# in the same run, written as benchmarks/RESULTS.md (the table benchmarks/README.md points to,
# with the machine, the date and the commit; RESULTS=FILE writes elsewhere) and printed. Not run
# in CI; takes about five minutes and the long play on Wayland and X11 at once, PLAY_SECONDS long
# (default 3600; 0 leaves it out). With a Windows build, kalotta.exe's start under Wine too.
#   benchmarks/run_all.sh [BUILD_DIR [WINDOWS_BUILD_DIR]]   (RAW=DIR keeps the tools' output there)
#   (defaults: build-ci, the ci preset's build, and build-windows beside it when it holds kalotta.exe)
# The timing benchmarks run pinned with taskset to core CPU, 7 repetitions each, medians; the
# start figures pin the X server and the game to SERVER_CPU and GAME_CPU, 7 starts, medians.
# Unset, GAME_CPU and CPU are the least busy core when the run starts, SERVER_CPU the next.
set -euo pipefail
# In a network namespace of its own where the system allows one: the game's single-instance
# guard is an abstract socket, so a game the user runs is neither seen nor disturbed.
if [ -z "${KALOTTA_TEST_NETNS:-}" ] && unshare -n true 2>/dev/null; then
  export KALOTTA_TEST_NETNS=1
  exec unshare -n bash "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build-ci}" && pwd)
windows=${2:-$here/../build-windows}
[ -f "$windows/kalotta.exe" ] && [ -f "$windows/benchmarks/bare_win32_window.exe" ] && windows=$(cd "$windows" && pwd) || windows=
results=${RESULTS:-$here/RESULTS.md}
timing=(bench_copy_speed bench_platform_compose bench_window_paint bench_flow_cover bench_rules_shots
        bench_zoom_present bench_assets_unpack)
for b in "${timing[@]}" kalotta_start_figures; do
  [ -x "$build/benchmarks/$b" ] || { echo "build the benchmarks first ($b is missing)" >&2; exit 2; }
done
[ -x "$build/kalotta" ] && [ -x "$build/flow_solver" ] && [ -x "$build/tests/xvfb/xvfb_probe" ] ||
  { echo "build kalotta, flow_solver and xvfb_probe first" >&2; exit 2; }
pin=()
if command -v taskset >/dev/null; then
  . "$here/quiet_cores.sh"
  quiet=($(quiet_cores 2))
  export GAME_CPU=${GAME_CPU:-${quiet[0]}} SERVER_CPU=${SERVER_CPU:-${quiet[1]:-${quiet[0]}}}
  pin=(taskset -c "${CPU:-$GAME_CPU}")
fi
# The tools' own output goes to a scratch folder, or is kept in RAW=DIR.
if [ -n "${RAW:-}" ]; then
  out=$RAW && mkdir -p "$out"
else
  out=$(mktemp -d) && trap 'rm -rf "$out"' EXIT
fi
started=$(date -u '+%Y-%m-%d %H:%M UTC') load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# bench BINARY: medians of 7 repetitions into $out/BINARY.json.
bench() {
  "${pin[@]}" "$build/benchmarks/$1" --benchmark_repetitions=7 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$out/$1.json" 2>/dev/null
}
echo "timing benchmarks ..." >&2
for b in "${timing[@]}"; do bench "$b"; done

echo "start figures (the game, then a bare SDL window of the same size as its floor) ..." >&2
bash "$here/start_figures.sh" "$build" 7 10 >"$out/start.txt" 2>/dev/null
# The floor of the start: the window layer alone opening a window of the main window's size
# and place and presenting one picture (its drag strip's colour at the same corner).
bash "$here/start_figures.sh" "$build" 7 0 303030 -- "$build/tests/xvfb/xvfb_probe" --bounds 463,49,993,981 \
  2>/dev/null | grep '^first_frame_ms' >"$out/probe.txt"

echo "Wayland start figures (our own client, then SDL's Wayland driver) ..." >&2
bash "$here/wayland_start_figures.sh" "$build" 7 10 >"$out/wayland.txt" 2>/dev/null
VIA_SDL=1 bash "$here/wayland_start_figures.sh" "$build" 7 10 >"$out/wayland_sdl.txt" 2>/dev/null

echo "memory figures ..." >&2
bash "$here/memory_figures.sh" "$build" >"$out/memory.txt" 2>/dev/null

if [ -n "$windows" ]; then
  echo "start and rest under Wine (kalotta.exe beside the Linux build and a bare SDL window) ..." >&2
  bash "$here/wine_start_figures.sh" "$build" "$windows" 7 10 >"$out/wine.txt" 2>/dev/null || true
fi

if [ "${PLAY_SECONDS:-3600}" != 0 ]; then
  echo "long play, Wayland and X11 at once (${PLAY_SECONDS:-3600} s) ..." >&2
  bash "$here/wayland_play_memory.sh" "$build" "${PLAY_SECONDS:-3600}" >"$out/play.txt" 2>/dev/null || true
fi

# What the figures were taken on and with, for the file's head.
commit=$(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo unknown)
git -C "$here" diff --quiet HEAD -- 2>/dev/null || commit="$commit with uncommitted changes"
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt" 2>/dev/null)
cpu_model=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
memory=$(awk '/^MemTotal:/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo)
system="$(. /etc/os-release 2>/dev/null && echo "${PRETTY_NAME:-}"), Linux $(uname -r)"
export RUN_STARTED=$started RUN_ENDED=$(date -u '+%H:%M UTC') RUN_LOAD="$load_before / $(cut -d' ' -f1-3 /proc/loadavg)"
export RUN_COMMIT=$commit RUN_BUILD="$(basename "$build") (${build_type:-build type unknown})" RUN_CPU=${cpu_model:-unknown}
export RUN_MEMORY=$memory RUN_SYSTEM=$system RUN_PLAY=${PLAY_SECONDS:-3600}

python3 - "$out" "$(nproc)" "${pin[*]:-}" "${SERVER_CPU:-}" "$results" <<'EOF'
import json, os, statistics, sys
out, cores, pin, server, results = sys.argv[1:6]

def median(binary, name, field="real_time"):
    with open(os.path.join(out, binary + ".json")) as f:
        data = json.load(f)
    for b in data["benchmarks"]:
        if b.get("run_name") == name and b.get("aggregate_name") == "median":
            if field != "real_time":
                return b[field]
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
            return b["real_time"] * scale
    raise SystemExit(f"no median of {name} in {binary}")

def start_column(path, index):
    with open(os.path.join(out, path)) as f:
        rows = [l.split() for l in f if l.startswith("first_frame_ms")]
    return statistics.median(float(r[index]) for r in rows)

picture = 993 * 981 * 3  # a 24-bit picture of the main window
surface = 993 * 981 * 4  # the window's 32-bit surface
cell = 61 * 59 * 3
speed = median("bench_copy_speed", "BM_Copy993x981x3", "bytes_per_second")  # bytes copied per s
speed4 = median("bench_copy_speed", "BM_Copy993x981x4", "bytes_per_second")
floor = lambda b, s=speed: b / s * 1e3  # ms to read and write b bytes once

mem = {}
with open(os.path.join(out, "memory.txt")) as f:
    for l in f:
        p = l.split("VmRSS")
        if len(p) == 2:
            v = p[1].split()
            mem[p[0].strip()] = (int(v[0]), int(v[3]), int(v[6]))

rows = [
    ("copy speed, 2.92 MB (a 24-bit window picture)", f"{speed / 1e9:.1f} GB/s", "the reference of the floors below", ""),
    ("copy speed, 3.90 MB (the window surface)", f"{speed4 / 1e9:.1f} GB/s", "", ""),
    ("grey tint of a window picture (layer's, vectorised)", f"{median('bench_platform_compose', 'BM_GreyTint993x981'):.3f} ms",
     f"{floor(picture):.3f} ms", "2.92 MB read and written once"),
    ("grey tint of a window snapshot (the game's own)", f"{median('bench_window_paint', 'BM_GraustufenWindow'):.3f} ms",
     f"{floor(picture):.3f} ms", "2.92 MB read and written once"),
    ("full recomposition of the main window", f"{median('bench_window_paint', 'BM_FullRecompositionMainWindow'):.3f} ms",
     f"{floor(picture):.3f} ms", "the back buffer written once"),
    ("full recomposition and present, window-sized form", f"{median('bench_platform_compose', 'BM_FullRecompositionAndPresent'):.3f} ms",
     f"{floor(picture) + floor(picture):.3f} ms", "back buffer written, then copied to the shown picture"),
    ("one cell changed and presented", f"{median('bench_window_paint', 'BM_OneCellChangedAndPresented') * 1e3:.1f} us",
     f"{floor(cell) * 1e3:.1f} us", "one 61 x 59 cell (10.8 kB) written once"),
    ("grey cover laid (snapshot, tint, cover picture)", f"{median('bench_flow_cover', 'BM_Abdecken'):.3f} ms",
     f"{3 * floor(picture):.3f} ms", "snapshot written, tinted in place, shown"),
    ("zoomed drawing of the whole window at 200 %", f"{median('bench_zoom_present', 'WholeWindow/200'):.3f} ms",
     f"{floor(4 * surface, speed4):.3f} ms", "the 1986 x 1962 surface (15.6 MB) written once"),
    ("zoomed drawing of the whole window at 75 % (smoothed)", f"{median('bench_zoom_present', 'WholeWindow/75'):.3f} ms",
     f"{floor(surface * 9 // 16, speed4):.3f} ms", "the 745 x 736 surface written once"),
    ("zoomed drawing of the whole window at 150 % (smoothed)", f"{median('bench_zoom_present', 'WholeWindow/150'):.3f} ms",
     f"{floor(surface * 9 // 4, speed4):.3f} ms", "the 1490 x 1472 surface written once"),
    ("zoomed drawing of one launcher at 200 %", f"{median('bench_zoom_present', 'OneLauncher/200') * 1e3:.1f} us",
     f"{floor(4 * 61 * 91 * 4, speed4) * 1e3:.1f} us", "its 122 x 182 screen pixels written once"),
    ("a level's start and abort, every frame composed (virtual clock)", f"{median('bench_flow_cover', 'BM_StartAndSlideIn'):.2f} ms", "", ""),
    ("one random release, the rules alone", f"{median('bench_rules_shots', 'BM_RandomShots') * 1e3:.2f} us", "", ""),
    ("every picture unpacked as the game does it", f"{median('bench_assets_unpack', 'BM_UnpackAllPictures'):.2f} ms",
     f"{median('bench_assets_unpack', 'BM_ZstdDecodeAllPictures'):.2f} ms",
     f"zstd's decoder alone on the same {median('bench_assets_unpack', 'BM_ZstdDecodeAllPictures', 'packed_bytes') / 1e6:.2f} MB "
     f"(to {median('bench_assets_unpack', 'BM_ZstdDecodeAllPictures', 'unpacked_bytes') / 1e6:.2f} MB)"),
    ("everything packed unpacked", f"{median('bench_assets_unpack', 'BM_UnpackEverythingPacked'):.2f} ms",
     f"{median('bench_assets_unpack', 'BM_UnpackEverythingPacked', 'unpacked_bytes') / speed * 1e3:.2f} ms",
     f"its {median('bench_assets_unpack', 'BM_UnpackEverythingPacked', 'unpacked_bytes') / 1e6:.2f} MB written once"),
    ("start: exec to the mapped window (median of 7)", f"{start_column('start.txt', 7):.1f} ms",
     f"{start_column('probe.txt', 7):.1f} ms", "a bare SDL window of that size through the window layer"),
    ("start: exec to the first full frame (median of 7)", f"{start_column('start.txt', 1):.1f} ms",
     f"{start_column('probe.txt', 1):.1f} ms", "the same bare window's first picture"),
    ("CPU at rest, 10 s from 3 s after the first frame (median of 7)", f"{start_column('start.txt', 5):.2f} %", "0.00 %", "nothing to do"),
    ("wake-ups at rest, the same 10 s (median of 7)", f"{start_column('start.txt', 11):.1f} per s", "0.0 per s", "nothing to do"),
    ("PSS after start (median of 7)", f"{start_column('start.txt', 9) / 1024:.1f} MiB", f"{start_column('probe.txt', 9) / 1024:.1f} MiB",
     f"the bare SDL window through the window layer ({start_column('start.txt', 9) / start_column('probe.txt', 9):.2f} x)"),
    ("Wayland (weston): exec to the first full frame, our client / SDL's", f"{start_column('wayland.txt', 1):.1f} ms / {start_column('wayland_sdl.txt', 1):.1f} ms",
     f"{start_column('start.txt', 1):.1f} ms", "the game on X11 (up to 1.2 x of it)"),
    ("Wayland (weston): resident after start, our client / SDL's", f"{start_column('wayland.txt', 3) / 1024:.1f} MiB / {start_column('wayland_sdl.txt', 3) / 1024:.1f} MiB",
     f"{start_column('start.txt', 3) / 1024:.1f} MiB", "the game on X11 (up to 1.2 x of it)"),
    ("Wayland (weston): CPU at rest, our client / SDL's", f"{start_column('wayland.txt', 5):.2f} % / {start_column('wayland_sdl.txt', 5):.2f} %", "0.00 %", "nothing to do"),
]
if mem:
    s, l, e = mem.get("after start"), mem.get("after the level end"), mem.get("after 60 more shots")
    probe_rss = start_column("probe.txt", 3)
    rows += [
        ("resident after start (VmRSS; anon / file)", f"{s[0] / 1024:.1f} MiB ({s[1] / 1024:.1f} / {s[2] / 1024:.1f})",
         f"{probe_rss / 1024:.1f} MiB", "the bare SDL window's VmRSS"),
        ("step at the level end", f"{(l[0] - s[0]) / 1024:+.2f} MiB", "0", "nothing new is kept"),
        ("resident after 60 more shots", f"{e[0] / 1024:.1f} MiB ({e[1] / 1024:.1f} / {e[2] / 1024:.1f})", "", ""),
    ]
play = {}
if os.path.exists(os.path.join(out, "play.txt")):
    import re
    with open(os.path.join(out, "play.txt")) as f:
        for line in f:
            m = re.match(r"(\w+): VmRSS (\d+) kB at the start of play, (\d+) kB after the first round, (\d+) kB after (\d+) s; (.*)", line)
            if m:
                play[m.group(1)] = [int(m.group(i)) for i in range(2, 6)] + [m.group(6)]
wine, rest = {}, {}
if os.path.exists(os.path.join(out, "wine.txt")):
    import re
    with open(os.path.join(out, "wine.txt")) as f:
        for line in f:
            m = re.match(r"median first frame, (Linux build|Windows build under Wine|bare SDL window under Wine): ([0-9.]+) ms", line)
            if m:
                wine[m.group(1).split()[0]] = float(m.group(2))
            m = re.match(r"at rest under Wine, (\w+), pointer (\w+) the window: PSS (\d+) kB after start, ([0-9.]+) wake-ups/s of its threads, ([0-9.]+) of the wineserver", line)
            if m:
                rest[(m.group(1), m.group(2))] = (int(m.group(3)), float(m.group(4)), float(m.group(5)))
if {"Linux", "Windows", "bare"} <= wine.keys():
    rows += [
        ("Wine: exec to the first full frame of kalotta.exe (median of 7)", f"{wine['Windows']:.1f} ms",
         f"{wine['bare']:.1f} ms", f"a bare SDL window built the same way, under the same Wine ({wine['Windows'] / wine['bare']:.2f} x)"),
        ("Wine: the same, beside the Linux build", f"{wine['Windows']:.1f} ms", f"{wine['Linux']:.1f} ms",
         f"the Linux build, runs alternating in one X server ({wine['Windows'] / wine['Linux']:.1f} x)"),
    ]
if ("game", "over") in rest and ("bare", "over") in rest:
    g, b = rest[("game", "over")], rest[("bare", "over")]
    rows += [
        ("Wine: PSS after start", f"{g[0] / 1024:.1f} MiB", f"{b[0] / 1024:.1f} MiB", f"the bare SDL window under Wine ({g[0] / b[0]:.2f} x)"),
        ("Wine: wake-ups at rest, pointer over the window (10 s; its threads / the wineserver)", f"{g[1]:.1f} / {g[2]:.1f} per s",
         f"{b[1]:.1f} / {b[2]:.1f} per s", "the bare SDL window (Wine's timer for the pointer's leaving, which SDL asks for)"),
    ]
    if ("win32", "over") in rest:
        w = rest[("win32", "over")]
        rows.append(("Wine: a bare Win32 window without SDL at rest, pointer over it (10 s; its threads / the wineserver)",
                     f"{w[1]:.1f} / {w[2]:.1f} per s", "", f"PSS {w[0] / 1024:.1f} MiB"))
    if ("game", "off") in rest and ("bare", "off") in rest:
        g, b = rest[("game", "off")], rest[("bare", "off")]
        rows.append(("Wine: wake-ups at rest, pointer off the window (10 s; its threads / the wineserver)",
                     f"{g[1]:.1f} / {g[2]:.1f} per s", f"{b[1]:.1f} / {b[2]:.1f} per s", "the bare SDL window"))
if "wayland" in play and "x11" in play:
    w, x = play["wayland"], play["x11"]
    rows += [
        (f"Wayland (weston): resident at the start of play / after the first round / after {w[3]} s of play",
         f"{w[0] / 1024:.1f} / {w[1] / 1024:.1f} / {w[2] / 1024:.1f} MiB",
         f"{x[0] / 1024:.1f} / {x[1] / 1024:.1f} / {x[2] / 1024:.1f} MiB", "the same play on X11 in the same run"),
        ("Wayland (weston): growth over the play after the first round", f"{w[2] - w[1]:+d} kB", f"{x[2] - x[1]:+d} kB",
         f"X11 in the same run (budget 1 MB); played on Wayland: {w[4]}"),
    ]
e = os.environ
play_note = ("the long play left out (PLAY_SECONDS=0)" if e["RUN_PLAY"] == "0" else
             f"the long play {e['RUN_PLAY']} s" + ("" if play else " (it gave no figures)"))
lines = [
    "# Benchmark results",
    "",
    "Written by `benchmarks/run_all.sh` from its own output; do not edit by hand (run it again).",
    "What each figure is and how it is taken: [README.md](README.md).",
    "",
    f"- run: {e['RUN_STARTED']} to {e['RUN_ENDED']}, commit {e['RUN_COMMIT']}, build {e['RUN_BUILD']}; {play_note}"
    + ("" if wine else "; no Windows build, so no Wine figures"),
    f"- machine: {e['RUN_CPU']}, {cores} cores, {e['RUN_MEMORY']}; {e['RUN_SYSTEM']}",
    f"- load average (1, 5, 15 min) at the start / at the end: {e['RUN_LOAD']}",
    "- " + (f"pinned: benchmarks and game `{pin}`, X server core {server}" if pin else "not pinned (no taskset)"),
    "",
    "| figure | median | floor or peer | floor or peer is |",
    "|---|---|---|---|",
] + ["| " + " | ".join(r) + " |" for r in rows]
text = "\n".join(lines) + "\n"
with open(results, "w") as f:
    f.write(text)
sys.stdout.write(text)
EOF
