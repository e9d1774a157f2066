# Wine for the Windows build's tests and figures: quiet, without the .NET and HTML engines a new
# prefix would offer to install. Sourced by scripts/test.sh, tests/wine/wine_lib.sh and
# benchmarks/wine_start_figures.sh.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine starts with addresses unrandomised (setarch -R, which the programs it starts inherit):
# randomised, the heap of Debian's Wine loader now and then lies on the page Wine maps at
# 0x7ffe0000, and the program ends at once with code 1 (see cmake/windows-toolchain.cmake). The
# Wine tests run whole under it (tests/wine/CMakeLists.txt); here the starts of scripts/test.sh.

# make_wine_prefix DIR: a new Wine prefix in DIR (about 15 s), its wineserver ended after.
make_wine_prefix() {
  WINEPREFIX=$1 setarch -R wineboot -i >/dev/null 2>&1 || return 1
  WINEPREFIX=$1 wineserver -w
  remove_wine_server_dir "$1"
  [ -f "$1/system.reg" ]
}

# remove_wine_server_dir PREFIX: Wine keeps the socket folder of a prefix's server under TMPDIR
# (TMPDIR/wine-XXXXXX/server-DEV-INODE, the first name written in the prefix), and it outlives the
# server. Only this prefix's folder goes; the parent, which copies of a prefix share, only when empty.
remove_wine_server_dir() {
  local name dir
  name=$(cat "$1/wineserver" 2>/dev/null) || return 0
  case $name in wine-??????) ;; *) return 0 ;; esac
  dir=${TMPDIR:-/tmp}/$name
  rm -rf "$dir/server-$(stat -c %D "$1")-$(printf %x "$(stat -c %i "$1")")"
  rmdir "$dir" 2>/dev/null || true
}

# copy_wine_prefix FROM TO: a prefix of its own for one program run, made from a ready one in
# a second. The system's files are shared (linked); the registry and the .ini files, which Wine
# rewrites, are copies.
copy_wine_prefix() {
  cp -al "$1" "$2" || return 1
  find "$2" -type f \( -name '*.reg' -o -iname '*.ini' \) -exec sh -c 'cp --remove-destination "$1" "$1.copy" && mv "$1.copy" "$1"' _ {} \;
}

# end_wine PREFIX: ends the wineserver of that prefix and every program it runs.
end_wine() {
  [ -d "$1" ] || return 0
  WINEPREFIX=$1 wineserver -k 2>/dev/null || true
  remove_wine_server_dir "$1"
}

# start_wine PREFIX: a wineserver for that prefix that stays until end_wine, with Wine's own
# services already running. Each program then starts in a few milliseconds instead of seconds;
# and the services, started here with no output of their own, hold no test runner's pipe open.
start_wine() {
  WINEPREFIX=$1 wineserver -p && WINEPREFIX=$1 setarch -R wine cmd /c exit </dev/null >/dev/null 2>&1
}
