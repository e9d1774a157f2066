#!/usr/bin/env bash
# The game as a Debian maintainer packages it: a scratch copy of the sources gets a debian/
# folder of the plainest kind (dh with its cmake build system, the command in /usr/games, the
# distribution's full hardening, no lintian overrides), and dpkg-buildpackage builds the binary
# package WITH the tests in a clean build root, as a distribution's build daemon does: Debian
# bookworm of debootstrap's buildd variant with exactly the Build-Depends of packaging/build-depends
# installed by apt-get, built by a user who is not root, without a network, so that dh_auto_test
# runs the suite there (ctest -LE packaging: without the tests that build packages themselves).
# Every test there passes, or skips with its message: there is no X server, xdotool or Wine.
# Then lintian finds no error or warning in the package, and hardening-check passes on its game.
# The repository keeps no debian/ folder of its own, as Debian asks of upstreams.
#   check_debian_build.sh SOURCE_DIR APP_ID JOBS
#   check_debian_build.sh --control SOURCE_DIR   prints the debian/control it writes
# The root comes from the archive of this machine's apt sources, and is kept between runs in
# ${XDG_CACHE_HOME:-~/.cache}/kalotta/ (one root, keyed by the recipe below, the Build-Depends
# and the archive, made anew after a week); a build sees it through an overlay (or a copy), so
# that no build changes it.
set -euo pipefail
SUITE=bookworm
BUILD_USER=kalotta-builder
BUILD_UID=2000
MAX_AGE_DAYS=7

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
skip() {
  echo "SKIP: $*" >&2
  exit 77
}

# The Build-Depends field, one relation a line, from packaging/build-depends.
build_depends() {
  sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$1/packaging/build-depends" | sed -e '$!s/$/,/' -e '1!s/^/ /'
}

write_control() { # SOURCE_DIR
  echo "Source: kalotta"
  echo "Section: games"
  echo "Priority: optional"
  echo "Maintainer: Kalotta Packaging Test <kalotta@qmvsoftware.invalid>"
  echo "Build-Depends: $(build_depends "$1")"
  cat <<'CONTROL'
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: kalotta
Architecture: any
Depends: ${shlibs:Depends}, ${misc:Depends}
Recommends: xdg-utils
Static-Built-Using: ${kalotta:Static-Built-Using}
Description: puzzle game: shoot balls into columns, matching colours explode
 Kalotta is a single-player puzzle game with a German user interface.
 Thirteen columns of coloured balls sit between two feed rows; launchers
 above and below the board shoot the feed ball of their column into it.
 Two balls of one colour that meet explode.
CONTROL
}

if [ "${1:-}" = "--control" ]; then
  write_control "$(cd "$2" && pwd)"
  exit 0
fi

SOURCE_DIR=$(cd "$1" && pwd)
APP_ID=$2
JOBS=${3:-2}
# The project's version (CMakeLists.txt), which the package and its folder are named by.
VERSION=${4:?usage: check_debian_build.sh SOURCE_DIR APP_ID JOBS VERSION}
[ "$JOBS" -le "$(nproc)" ] || JOBS=$(nproc)
[ "$(id -u)" = 0 ] || skip "the clean build root needs root (debootstrap, mounts)"
for tool in debootstrap unshare setpriv pivot_root flock wget dpkg-deb; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (bash scripts/setup.sh)"
done
# lintian and hardening-check run on this machine after the build; one that is missing is
# named at the end, and the test skips there.
missing=()
for tool in lintian hardening-check; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done

# The archive: the first source of this machine's apt that serves the suite's main component.
archive() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v suite="$SUITE" '$1 == "deb" {
        i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
        if ($(i + 1) != suite) next
        for (j = i + 2; j <= NF; j++) if ($j == "main") { print $i; exit }
      }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas, separated by blank lines.
    awk -v suite="$SUITE" 'function check() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && (" " comps " ") ~ / main /) {
          split(uris, u, " "); print u[1]; exit
        }
        types = suites = comps = uris = ""
      }
      /^[[:space:]]*$/ { check(); next }
      /^#/ { next }
      { key = tolower($1); $1 = "" ; sub(/^ +/, "") }
      key == "types:" { types = $0 } key == "suites:" { suites = $0 }
      key == "components:" { comps = $0 } key == "uris:" { uris = $0 }
      key == "enabled:" && tolower($0) == "no" { types = "" }
      END { check() }' "$f"
  done
}
MIRROR=$(archive | head -1)
[ -n "$MIRROR" ] || skip "no apt source of this machine serves $SUITE main: no archive for the clean build root"
ARCH=$(dpkg --print-architecture)

# Runs a command as root in the root folder ROOT, in namespaces of its own: its own mounts
# (/proc, /dev/pts, /dev/shm; all of them gone when it ends, on every way out), its own
# processes (all end with it), with --net its own network (a loopback alone). With --over, ROOT
# is first the overlay of the upper folder UPPER on BASE (where the kernel has no overlays, a
# copy of both).
#   in_root [--net] [--over BASE UPPER OVERLAY_WORK] ROOT COMMAND...
in_root() {
  local net=() over=("" "" "")
  if [ "$1" = "--net" ]; then
    net=(--net)
    shift
  fi
  if [ "$1" = "--over" ]; then
    over=("$2" "$3" "$4")
    shift 4
  fi
  # pivot_root rather than chroot: inside a chroot the kernel refuses the tests' own user and
  # mount namespaces. The namespaces end with this script, however it ends (pdeathsig).
  setpriv --pdeathsig KILL unshare --mount --propagation private --pid --fork --kill-child "${net[@]}" bash -c '
    set -e
    base=$1 upper=$2 ovl=$3 root=$4
    shift 4
    if [ -n "$base" ] &&
      ! mount -t overlay overlay -o "lowerdir=$base,upperdir=$upper,workdir=$ovl" "$root" 2>/dev/null; then
      echo "(no overlay here: the build works in a copy of the root)"
      cp -a "$base/." "$root/"
      cp -a "$upper/." "$root/"
    fi
    mountpoint -q "$root" || mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
    mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    if command -v ip >/dev/null; then ip link set lo up 2>/dev/null || true; fi
    cd "$root"
    mkdir -p .host
    pivot_root . .host
    # Not exec: this shell stays the namespace'"'"'s first process, which reaps the orphans.
    /usr/sbin/chroot . /bin/sh -c "umount -l /.host && rmdir /.host && exec \"\$@\"" sh "$@" || exit $?
    exit 0
  ' in_root "${over[@]}" "$@"
}

# The recipe of the cached root (its text is part of the cache's key).
make_root() { # DIR
  local dir=$1
  # debootstrap mounts /proc and /sys in the new root: in a mount namespace of its own, so that
  # none is left mounted when it is stopped.
  setpriv --pdeathsig KILL unshare --mount --propagation private --pid --fork --kill-child \
    debootstrap --variant=buildd --arch="$ARCH" "$SUITE" "$dir" "$MIRROR" >"$dir.log" 2>&1 ||
    { tail -30 "$dir.log" >&2; return 1; }
  mkdir -p "$dir/tmp/build-depends/debian"
  write_control "$SOURCE_DIR" >"$dir/tmp/build-depends/debian/control"
  in_root "$dir" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive sh -c '
    apt-get update &&
    apt-get build-dep -y --no-install-recommends /tmp/build-depends &&
    apt-get clean && rm -rf /var/lib/apt/lists/* /tmp/build-depends &&
    groupadd --gid "$1" "$2" && useradd --uid "$1" --gid "$1" --create-home --shell /bin/sh "$2"
  ' sh "$BUILD_UID" "$BUILD_USER" >>"$dir.log" 2>&1 ||
    { tail -30 "$dir.log" >&2; return 1; }
  rm -f "$dir.log"
}

CACHE=${XDG_CACHE_HOME:-${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}/.cache}/kalotta
mkdir -p "$CACHE"
KEY=$( { declare -f make_root in_root; build_depends "$SOURCE_DIR"; echo "$SUITE $ARCH $MIRROR $BUILD_USER $BUILD_UID"; } |
  sha256sum | cut -c1-16)
BASE=$CACHE/debian-root-$KEY
fresh() { [ -f "$BASE.done" ] && [ -z "$(find "$BASE.done" -mtime +"$MAX_AGE_DAYS")" ]; }
reachable() {
  case "$MIRROR" in
    http://* | https://*) wget -q -T 20 -t 2 -O /dev/null "$MIRROR/dists/$SUITE/Release" ;;
    *) true ;;
  esac
}
# Shared while a build reads the root; exclusive while it is made or replaced.
exec {lock}>"$CACHE/debian-root.lock"
flock -s "$lock"
if ! fresh; then
  flock -u "$lock"
  flock -x "$lock"
  if ! fresh; then
    if ! reachable; then
      [ -f "$BASE.done" ] || skip "the archive of this machine's apt sources cannot be reached: no clean build root"
      echo "The archive cannot be reached: the build root of $(date -r "$BASE.done" +%F) serves once more"
    else
      echo "== a clean build root: debootstrap --variant=buildd $SUITE, and the Build-Depends"
      started=$SECONDS
      rm -rf "$CACHE"/debian-root-*
      if ! make_root "$BASE"; then
        rm -rf "$BASE" "$BASE.log"
        fail "making the clean build root failed"
      fi
      touch "$BASE.done"
      echo "made in $((SECONDS - started)) s, kept in $BASE"
    fi
  fi
  flock -s "$lock"
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The build's own layer above the cached root.
chmod 755 "$WORK"
UPPER=$WORK/upper
mkdir -p "$UPPER" "$WORK/overlay-work" "$WORK/root"
chmod 755 "$UPPER"
SRC=$UPPER/build/kalotta-$VERSION
mkdir -p "$SRC"

# The sources as a release tarball holds them: what git tracks (and what is new and not
# ignored), without build folders.
if git -C "$SOURCE_DIR" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$SOURCE_DIR" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
    tar -C "$SOURCE_DIR" --null -T - -cf - | tar -C "$SRC" -xf -
else
  tar -C "$SOURCE_DIR" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$SRC" -xf -
fi
[ ! -e "$SRC/debian" ] || fail "the sources carry a debian/ folder of their own"

mkdir -p "$SRC/debian/source"
echo "3.0 (quilt)" >"$SRC/debian/source/format"
write_control "$SOURCE_DIR" >"$SRC/debian/control"
# The tests are built but in the nocheck profile (which leaves out their <!nocheck>
# Build-Depends); dh_auto_test runs them (dh honours nocheck itself), less the tests that build
# a package or a build of their own.
cat >"$SRC/debian/rules" <<'RULES'
#!/usr/bin/make -f
export DEB_BUILD_MAINT_OPTIONS = hardening=+all

%:
	dh $@ --buildsystem=cmake

override_dh_auto_configure:
	dh_auto_configure -- -DCMAKE_INSTALL_BINDIR=games \
		-DBUILD_TESTING=$(if $(filter nocheck,$(DEB_BUILD_PROFILES)),OFF,ON)

override_dh_auto_test:
	dh_auto_test -- ARGS+="-LE packaging"

# The fonts compiled into the game, by their source package.
override_dh_gencontrol:
	dh_gencontrol -- -Vkalotta:Static-Built-Using="$(shell dpkg-query -W -f='$${source:Package} (= $${source:Version})' fonts-liberation2)"
RULES
chmod +x "$SRC/debian/rules"
# Two entries: a first upload would have to close its ITP bug, which a test has not.
cat >"$SRC/debian/changelog" <<CHANGELOG
kalotta ($VERSION-2) unstable; urgency=medium

  * Rebuilt by the packaging test.

 -- Kalotta Packaging Test <kalotta@qmvsoftware.invalid>  Wed, 23 Dec 2026 00:00:00 +0000

kalotta ($VERSION-1) unstable; urgency=medium

  * Packaged by the packaging test.

 -- Kalotta Packaging Test <kalotta@qmvsoftware.invalid>  Tue, 22 Dec 2026 00:00:00 +0000
CHANGELOG
cat >"$SRC/debian/copyright" <<'COPYRIGHT'
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Kalotta
Comment:
 The executable embeds the fonts Liberation Sans Regular and Bold from fonts-liberation2
 (Static-Built-Using names them), taken in through src/platform/fonts.manifest.in.

Files: *
Copyright: 2026 QMV-Software
License: GPL-3+
 On Debian systems, the full text of the GNU General Public License version 3 can be found
 in /usr/share/common-licenses/GPL-3.

Files: packaging/metainfo.xml.in NEWS
Copyright: 2026 QMV-Software
License: CC0-1.0
 On Debian systems, the full text of the CC0 1.0 Universal licence can be found in
 /usr/share/common-licenses/CC0-1.0.

Files: src/platform/fonts.manifest.in
Copyright: 2026 QMV-Software
 2010 Google Corporation with Reserved Font Arimo, Tinos and Cousine
 2012 Red Hat, Inc. with Reserved Font Name Liberation
License: GPL-3+ and OFL-1.1
 The fonts' licence is in /usr/share/doc/kalotta/OFL-1.1.txt.
COPYRIGHT
chown -R "$BUILD_UID:$BUILD_UID" "$UPPER/build"

echo "== dpkg-buildpackage in the clean build root, with the tests (parallel=$JOBS)"
started=$SECONDS
# The build's root: the cached one under an overlay whose upper layer is this build's, or,
# where the kernel has no overlays, a copy of it. The builder's environment is dpkg's alone.
in_root --net --over "$BASE" "$UPPER" "$WORK/overlay-work" "$WORK/root" \
  /usr/bin/setpriv --reuid="$BUILD_UID" --regid="$BUILD_UID" --init-groups \
  /usr/bin/env -i HOME="/home/$BUILD_USER" USER="$BUILD_USER" LOGNAME="$BUILD_USER" \
  PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 DEB_BUILD_OPTIONS="parallel=$JOBS noautodbgsym" \
  sh -c 'cd "/build/kalotta-$0" && exec dpkg-buildpackage -us -uc -b' "$VERSION" >"$WORK/build.log" 2>&1 || {
  # The output of each test that failed there (ctest --verbose marks its lines with its number).
  sed -nE 's/^[[:space:]]*[0-9]+ - ([^ ]+) \((Failed|Timeout)\).*/\1/p' "$WORK/build.log" | sort -u | while read -r test; do
    number=$(sed -nE "s/^ *[0-9]+\/[0-9]+ Test +#([0-9]+): $test .*/\1/p" "$WORK/build.log" | head -1)
    [ -z "$number" ] || { echo "-- $test"; grep -E "^$number: " "$WORK/build.log" | tail -40; }
  done
  # The compiler's and make's errors, which a parallel build scatters.
  grep -E -A3 "(error|Error [0-9]+):" "$WORK/build.log" | head -60
  echo "-- the end of the build's log"
  tail -40 "$WORK/build.log"
  fail "dpkg-buildpackage in the clean build root failed"
}
echo "built in $((SECONDS - started)) s"

# The suite ran there: every test passed or skipped, and each that skipped said why.
summary=$(grep -E "^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+" "$WORK/build.log" | tail -1) ||
  fail "dh_auto_test ran no tests: $(grep -n dh_auto_test "$WORK/build.log")"
echo "dh_auto_test: $summary"
mapfile -t skipped < <(sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#([0-9]+): ([^ ]+) \.*\**Skipped.*/\1 \2/p' "$WORK/build.log")
silent=()
for entry in "${skipped[@]}"; do
  number=${entry%% *}
  # ctest --verbose marks each line of a test's output with its number; its own lines and
  # GoogleTest's frame aside.
  message=$(grep -E "^$number: " "$WORK/build.log" | sed "s/^$number: //" |
    grep -vE "^(Test command: |Working Directory: |Test timeout computed|Environment variables: |Test time = |Test Skipped|Test Passed|Running main\(\) from|Note: Google Test filter|\[[ =A-Z-]+\]|$)" |
    grep -vE "^ [A-Za-z_][A-Za-z0-9_]*=" | head -2 | paste -sd ' ' || true)
  if [ -z "$message" ]; then silent+=("${entry#* }"); fi
  echo "  skipped ${entry#* }: $message"
done
[ ${#silent[@]} -eq 0 ] || fail "skipped without a message in the clean build root: ${silent[*]}"

shopt -s nullglob
debs=("$UPPER"/build/kalotta_"$VERSION"-2_*.deb "$WORK"/root/build/kalotta_"$VERSION"-2_*.deb)
shopt -u nullglob
[ ${#debs[@]} -eq 1 ] || fail "no single kalotta package: $(ls "$UPPER/build" "$WORK/root/build" 2>/dev/null)"
DEB=${debs[0]}
dpkg-deb --contents "$DEB" | awk '{print $6, $7, $8}'

echo "== the package's files"
ROOT=$WORK/unpacked
dpkg -x "$DEB" "$ROOT"
[ -f "$ROOT/usr/games/kalotta" ] && [ ! -L "$ROOT/usr/games/kalotta" ] || fail "/usr/games/kalotta is not the game"
[ ! -e "$ROOT/usr/bin" ] || fail "the package holds /usr/bin: $(ls -A "$ROOT/usr/bin")"
for f in usr/share/kalotta/KT_INFO.pdf usr/share/kalotta/kalotta.installed \
         usr/share/applications/$APP_ID.desktop usr/share/metainfo/$APP_ID.metainfo.xml \
         usr/share/man/man6/kalotta.6.gz usr/share/man/de/man6/kalotta.6.gz; do
  [ -e "$ROOT/$f" ] || fail "the package does not install /$f"
done
# debhelper's own copyright and changelog, and no second copy of the GPL.
[ "$(cat "$ROOT/usr/share/doc/kalotta/copyright")" = "$(cat "$SRC/debian/copyright")" ] ||
  fail "the package's copyright file is not debian/copyright"
[ ! -e "$ROOT/usr/share/doc/kalotta/LICENSE" ] || fail "the package installs a second copy of the GPL"

if command -v lintian >/dev/null 2>&1; then
  echo "== lintian"
  . "$(dirname "$0")/lintian_lib.sh"
  run_lintian "$DEB" "$WORK"
  [[ $(dpkg-deb --field "$DEB" Static-Built-Using) =~ ^fonts-liberation2\ \(=\ [^\)]+\)$ ]] ||
    fail "the package's Static-Built-Using is \"$(dpkg-deb --field "$DEB" Static-Built-Using)\", not the fonts it embeds"
fi
if command -v hardening-check >/dev/null 2>&1; then
  hardening-check --nocfprotection "$ROOT/usr/games/kalotta" || fail "the package's game is not hardened"
fi
[ ${#missing[@]} -eq 0 ] || skip "built and tested in the clean build root, but ${missing[*]} not installed here (bash scripts/setup.sh)"
echo "ok"
