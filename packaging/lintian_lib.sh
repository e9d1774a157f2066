# Sourced by the package tests. run_lintian DEB WORK: lintian on the package with its hints,
# the pedantic ones too, shown for the packager; any error or warning fails (through the
# caller's fail) but one: Debian 12's lintian (2.116) predates the field Static-Built-Using
# that dpkg knows since 1.21.3, and calls it unknown. Where lintian knows the field, nothing is
# passed over.
run_lintian() {
  local deb=$1 work=$2 fields=/usr/share/lintian/data/fields/binary-fields known=
  mkdir -p "$work/lintian-tmp" # lintian may leave its ELF cache files in the temporary folder
  TMPDIR=$work/lintian-tmp lintian --fail-on none --display-info --pedantic --tag-display-limit 0 "$deb" \
    >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian did not run"; }
  cat "$work/lintian.log"
  grep -qx 'Static-Built-Using' "$fields" 2>/dev/null && known=1
  if grep -E '^[EW]: ' "$work/lintian.log" |
    { if [ -n "$known" ]; then cat; else grep -vE '^W: [^ ]+: unknown-field Static-Built-Using$'; fi; } | grep -q .; then
    fail "lintian reports errors or warnings"
  fi
}
