#!/usr/bin/env bash
# Installs the Debian packages that are missing, with apt-get (through sudo when not root;
# without sudo it prints the line for root to run, and stops).
#   setup.sh --play   what building and playing the game need
#   setup.sh          that, and the tools of the tests, the benchmarks and the packaging
#   setup.sh --windows
#                     that, the Windows cross compiler, Wine and NSIS, and then the Windows
#                     libraries built from Debian's source packages (scripts/windows-libs.sh)
#   setup.sh --web    that (without the Windows part, unless --windows is given too), Emscripten
#                     and Chromium, the web libraries built from Debian's source packages
#                     (scripts/web-libs.sh), and the browser tests' driver from its lock file
# Safe to run again: it installs nothing that is already there.
set -euo pipefail

# Building: compiler, CMake, the libraries, and the fonts that are compiled into the game.
play_packages=(
  build-essential cmake pkg-config fontconfig
  libsdl2-dev libx11-dev
  # the Wayland client: its library, the protocols' descriptions and their code generator, keys
  libwayland-dev libwayland-bin wayland-protocols libxkbcommon-dev
  libgif-dev libcairo2-dev libfreetype-dev fonts-liberation2
  # the info document: its layout and its German hyphenation
  libpango1.0-dev libhyphen-dev hyphen-de
  # unpacking the pictures and sounds packed into the executable
  libzstd-dev
  # playing: the info button opens KT_INFO.pdf with the desktop's document opener
  xdg-utils
)
# Testing: GoogleTest and Google Benchmark, the X fixes library of the real-window helpers, a
# private X server with the tools that drive and read it, a window manager, three Wayland
# compositors (weston, GNOME's mutter on a session bus of its own, sway), sound and PDF tools,
# the desktop-entry, AppStream, man-page and Debian package checkers, an SVG renderer (the
# scalable icon against its pictures), Debian's package builder,
# hardening check and clean build root (debootstrap; ip gives its network namespace a loopback),
# and the licence checker.
test_packages=(
  libgtest-dev libbenchmark-dev libxfixes-dev clang-format-14
  # pixman: a peer of the smooth zoom in its benchmark
  libpixman-1-dev
  xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick openbox weston mutter dbus-daemon sway
  sox poppler-utils librsvg2-bin
  desktop-file-utils appstream man-db dpkg-dev lintian debhelper devscripts debootstrap iproute2 reuse
)

# The Windows build: MinGW-w64 with POSIX threads (std::thread), Wine to run and test it, NSIS
# for the installer, icoutils to read its icons; the libraries come from Debian's source packages.
windows_packages=(
  g++-mingw-w64-x86-64-posix wine64 wine nsis googletest icoutils
)

# The browser build and its tests: Debian's Emscripten, and Chromium, which the tests drive
# (playwright-core from tests/web/package-lock.json talks to it directly; chromium-driver serves
# WebDriver clients). Debian's npm only where the machine has no npm of its own: Node.js
# packages from elsewhere bring theirs and conflict with Debian's.
web_packages=(
  emscripten chromium chromium-driver
)

play=0 windows=0 web=0
for arg in "$@"; do
  case $arg in
  --play) play=1 ;;
  --windows) windows=1 ;;
  --web) web=1 ;;
  *)
    echo "usage: setup.sh [--play | [--windows] [--web]]" >&2
    exit 2
    ;;
  esac
done
if [ $play = 1 ] && [ $((windows + web)) -gt 0 ]; then
  echo "setup.sh: --play installs what playing needs alone; --windows and --web add to the tests' set-up" >&2
  exit 2
fi

packages=("${play_packages[@]}")
what="building and playing Kalotta"
if [ $play = 0 ]; then
  packages+=("${test_packages[@]}")
  what="building, playing and testing Kalotta"
fi
if [ $windows = 1 ]; then
  packages+=("${windows_packages[@]}")
  what="$what, also for Windows"
fi
if [ $web = 1 ]; then
  packages+=("${web_packages[@]}")
  if ! command -v npm >/dev/null; then packages+=(npm); fi
  what="$what, also for the browser"
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# What is built or unpacked once the packages are there.
after_packages() {
  if [ $windows = 1 ]; then
    bash "$(dirname "$0")/windows-libs.sh"
  fi
  if [ $web = 1 ]; then
    bash "$(dirname "$0")/web-libs.sh"
    # Exactly the versions of the lock file, nothing else; no scripts of theirs run.
    (cd "$(dirname "$0")/../tests/web" && npm ci --ignore-scripts --no-audit --no-fund)
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  echo "Everything for $what is installed."
  after_packages
  exit 0
fi
echo "Installing for $what (with the packages these depend on):"
printf '  %s\n' "${missing[@]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
  # Debian's installer leaves sudo out where a root password is set: then root runs the line.
  if ! command -v sudo >/dev/null; then
    echo "sudo is not installed, so they cannot be installed from this account. As root (su -), run:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    echo "then run the same command again." >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
after_packages
