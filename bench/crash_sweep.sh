#!/usr/bin/env bash
# The full crash and disk-full sweeps: every write of the workload, for SWEEP_SEEDS
# workloads (default 10, seeds 1 to 10), each stopped by SIGKILL and by a full disk. make test
# keeps 300 points of one workload (seed 9, which has every kind of operation). Prints the stop
# points per kind of operation they fell into.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${SWEEP_SEEDS:-10}"
total=0
byop=$(mktemp)
trap 'rm -f "$byop"' EXIT
for seed in $(seq 1 "$seeds"); do
  out=$(KAVELO_CRASH_SEED=$seed KAVELO_CRASH_POINTS=all build/test_store \
    --gtest_filter='CrashSweep*' 2>&1) || { echo "$out" | tail -30; exit 1; }
  points=$(echo "$out" | grep -o '^[0-9]* points' | awk '{s += $1} END {print s}')
  total=$((total + points))
  echo "$out" | grep '^  op ' >>"$byop" || true
done
echo "crash and disk-full sweeps: $total stop points over $seeds workloads, none lost or half"
echo "stop points by operation (kill and disk-full together):"
sed 's/^  op //' "$byop" | awk -F': ' '{n[$1] += $2} END {for (k in n) printf "  %-26s %6d\n", k ":", n[k]}' | sort
