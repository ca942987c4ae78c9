#!/usr/bin/env bash
# The full crash and disk-full sweeps: every write of the workload, for SWEEP_SEEDS
# workloads (default 10, seeds 1 to 10), each stopped by SIGKILL and by a full disk. make test
# keeps 300 points of one workload (seed 9, which has every kind of operation). Prints the stop
# points per kind of operation and per kind of write they fell into, for each kind of stop.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${SWEEP_SEEDS:-10}"
total=0
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
for seed in $(seq 1 "$seeds"); do
  out=$(KAVELO_CRASH_SEED=$seed KAVELO_CRASH_POINTS=all build/test_store \
    --gtest_filter='CrashSweep*' 2>&1) || { echo "$out" | tail -30; exit 1; }
  points=$(echo "$out" | grep -o '^[0-9]* points' | awk '{s += $1} END {print s}')
  total=$((total + points))
  # Each count line as "stop<TAB>table<TAB>name<TAB>count".
  echo "$out" | awk '
    /RUN .*AKill/ { stop = "kill" }
    /RUN .*AFullDisk/ { stop = "disk full" }
    /^by operation:/ { table = "op" }
    /points over/ { table = "write" }
    /^  / { line = substr($0, 3); sub(/^op /, "", line); n = split(line, part, ": ");
            printf "%s\t%s\t%s\t%s\n", stop, table, part[1], part[n] }' >>"$rows"
done
echo "crash and disk-full sweeps: $total stop points over $seeds workloads, none lost or half"
for table in op write; do
  [ "$table" = op ] && echo "stop points by operation:" || echo "stop points by kind of write:"
  printf "  %-26s %8s %10s\n" "" "kill" "disk full"
  awk -F'\t' -v t="$table" '$2 == t { k[$3] += ($1 == "kill") ? $4 : 0; d[$3] += ($1 == "kill") ? 0 : $4 }
    END { for (x in k) printf "  %-26s %8d %10d\n", x ":", k[x], d[x] }' "$rows" | sort
done
