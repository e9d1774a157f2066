#!/usr/bin/env bash
# The game as a Debian maintainer packages it: a scratch copy of the sources gets a debian/
# folder of the plainest kind (dh with its cmake build system, the command in /usr/games, the
# distribution's full hardening, no lintian overrides), dpkg-buildpackage builds the binary
# package, and lintian finds no error or warning in it; hardening-check passes on its game.
# The repository keeps no debian/ folder of its own, as Debian asks of upstreams.
#   check_debian_build.sh SOURCE_DIR APP_ID JOBS
set -euo pipefail
SOURCE_DIR=$(cd "$1" && pwd)
APP_ID=$2
JOBS=${3:-2}
for tool in dpkg-buildpackage dh lintian hardening-check; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (bash scripts/setup.sh)" >&2; exit 77; }
done
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
SRC=$WORK/kalotta-1.4.0.0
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
cat >"$SRC/debian/control" <<'CONTROL'
Source: kalotta
Section: games
Priority: optional
Maintainer: Kalotta Packaging Test <kalotta@qmvsoftware.invalid>
Build-Depends: debhelper-compat (= 13), cmake, pkg-config, fontconfig, fonts-liberation2,
 libsdl2-dev, libx11-dev, libgif-dev, libcairo2-dev, libfreetype-dev
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: kalotta
Architecture: any
Depends: ${shlibs:Depends}, ${misc:Depends}
Recommends: xdg-utils
Description: puzzle game: shoot balls into columns, matching colours explode
 Kalotta is a single-player puzzle game with a German user interface.
 Thirteen columns of coloured balls sit between two feed rows; launchers
 above and below the board shoot the feed ball of their column into it.
 Two balls of one colour that meet explode.
CONTROL
cat >"$SRC/debian/rules" <<'RULES'
#!/usr/bin/make -f
export DEB_BUILD_MAINT_OPTIONS = hardening=+all

%:
	dh $@ --buildsystem=cmake

override_dh_auto_configure:
	dh_auto_configure -- -DCMAKE_INSTALL_BINDIR=games -DBUILD_TESTING=OFF
RULES
chmod +x "$SRC/debian/rules"
# Two entries: a first upload would have to close its ITP bug, which a test has not.
cat >"$SRC/debian/changelog" <<'CHANGELOG'
kalotta (1.4.0.0-2) unstable; urgency=medium

  * Rebuilt by the packaging test.

 -- Kalotta Packaging Test <kalotta@qmvsoftware.invalid>  Wed, 23 Dec 2026 00:00:00 +0000

kalotta (1.4.0.0-1) unstable; urgency=medium

  * Packaged by the packaging test.

 -- Kalotta Packaging Test <kalotta@qmvsoftware.invalid>  Tue, 22 Dec 2026 00:00:00 +0000
CHANGELOG
cat >"$SRC/debian/copyright" <<'COPYRIGHT'
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Kalotta
Comment:
 The executable embeds the fonts Liberation Sans Regular and Bold from fonts-liberation2.

Files: *
Copyright: 2026 QMV-Software
License: GPL-3+
 On Debian systems, the full text of the GNU General Public License version 3 can be found
 in /usr/share/common-licenses/GPL-3.

Files: packaging/metainfo.xml.in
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

echo "== dpkg-buildpackage"
# The builder's own flags come from dpkg-buildflags alone.
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
(cd "$SRC" && DEB_BUILD_OPTIONS="parallel=$JOBS nocheck" dpkg-buildpackage -us -uc -b >"$WORK/build.log" 2>&1) ||
  { tail -60 "$WORK/build.log"; fail "dpkg-buildpackage failed"; }
debs=("$WORK"/kalotta_1.4.0.0-2_*.deb)
[ -f "${debs[0]}" ] || fail "no kalotta package: $(ls "$WORK")"
DEB=${debs[0]}
dpkg-deb --contents "$DEB" | awk '{print $6, $7, $8}'

echo "== lintian"
mkdir -p "$WORK/lintian-tmp"
TMPDIR=$WORK/lintian-tmp lintian --fail-on error,warning --display-info --tag-display-limit 0 "$DEB" >"$WORK/lintian.log" 2>&1 ||
  { cat "$WORK/lintian.log"; fail "lintian reports errors or warnings"; }
cat "$WORK/lintian.log"
grep -q "^[EW]: " "$WORK/lintian.log" && fail "lintian reports errors or warnings"

echo "== the package's files"
ROOT=$WORK/root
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
hardening-check --nocfprotection "$ROOT/usr/games/kalotta" || fail "the package's game is not hardened"
echo "ok"
