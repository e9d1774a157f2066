# What the scripts that build libraries from Debian's source packages share (windows-libs.sh,
# web-libs.sh): their cache folder, the deb-src entry apt-get source needs, and the fetch of the
# sources into a fresh stage. Nothing here decides what is built: each cache folder is named by
# its own recipe (cmake/LibsCache.cmake finds it the same way).

# libs_cache_root OVERRIDE NAME: $OVERRIDE if set, else $XDG_CACHE_HOME/kalotta/NAME when that
# is an absolute path, else ~/.cache/kalotta/NAME.
libs_cache_root() {
  if [ -n "$1" ]; then
    echo "$1"
    return
  fi
  case "${XDG_CACHE_HOME:-}" in
  /*) echo "$XDG_CACHE_HOME/kalotta/$2" ;;
  *) echo "$HOME/.cache/kalotta/$2" ;;
  esac
}

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# deb-src beside deb: in deb822 files the stanza's Types line gains deb-src; in one-line lists
# every Debian "deb" line gets its "deb-src" twin.
libs_add_sources() {
  local changed=0 f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    if grep -qE '^URIs:.*debian\.org' "$f" && grep -qE '^Types:[[:space:]]*deb[[:space:]]*$' "$f"; then
      $sudo sed -i -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb deb-src/' "$f"
      changed=1
    fi
  done
  if [ -f /etc/apt/sources.list ] && grep -qE '^deb [^#]*debian\.org' /etc/apt/sources.list &&
    ! grep -qE '^deb-src ' /etc/apt/sources.list; then
    grep -E '^deb [^#]*debian\.org' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo tee -a /etc/apt/sources.list >/dev/null
    changed=1
  fi
  if [ $changed = 1 ]; then $sudo apt-get update; fi
}

# libs_fetch WHO PACKAGE...: the stage $prefix made anew (built in place, as the .pc files name
# their folder; only the marker at the end makes it count), a work folder of its own (gone at
# the exit) as the current folder, the source packages unpacked there; sets work and start.
libs_fetch() {
  local who=$1
  shift
  if ! apt-get source --print-uris "$1" >/dev/null 2>&1; then libs_add_sources; fi
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  rm -rf "$prefix"
  mkdir -p "$prefix"
  cd "$work"
  start=$(date +%s)
  echo "$who: fetching Debian's sources of $*"
  # Unpacked by dpkg-source as an ordinary user's files; apt's sandbox user cannot write here.
  apt-get -o APT::Sandbox::User=root source "$@" >apt.log 2>&1 || {
    cat apt.log >&2
    exit 1
  }
  ls -d */ >"$prefix/sources.txt"
}
