# quiet_cores N: the N cores that were busiest least over the last half second, one a line
# (taken from those this process may run on). The benchmarks pin themselves to them: on a
# shared machine a fixed core may be the one another job keeps busy. Sourced by
# run_all.sh and start_figures.sh.
quiet_cores() {
  local n=$1 a b
  a=$(grep '^cpu[0-9]' /proc/stat)
  sleep 0.5
  b=$(grep '^cpu[0-9]' /proc/stat)
  local allowed
  allowed=$(taskset -pc $$ | sed 's/.*: //')
  paste <(echo "$a") <(echo "$b") | awk -v allowed="$allowed" -v n="$n" '
    BEGIN {
      split(allowed, parts, ",")
      for (i in parts) {
        if (split(parts[i], r, "-") == 2) { for (c = r[1]; c <= r[2]; c++) ok[c] = 1 } else ok[parts[i]] = 1
      }
    }
    {
      # user nice system idle iowait irq softirq steal, twice (before, after)
      c = substr($1, 4) + 0
      if (!(c in ok)) next
      t0 = 0; for (i = 2; i <= 9; i++) t0 += $i
      t1 = 0; for (i = 13; i <= 20; i++) t1 += $i
      idle = ($16 + $17) - ($5 + $6)
      total = t1 - t0
      busy = total > 0 ? 1 - idle / total : 0
      printf "%.4f %d\n", busy, c
    }' | sort -n | head -n "$n" | awk '{print $2}'
}
