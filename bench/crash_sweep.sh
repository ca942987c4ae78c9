#!/usr/bin/env bash
# The full crash and disk-full sweeps: every write of the workload, for SWEEP_SEEDS
# workloads (default 5), each stopped by SIGKILL and by a full disk. make test keeps 300
# points of one workload.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${SWEEP_SEEDS:-5}"
total=0
for seed in $(seq 1 "$seeds"); do
  out=$(KAVELO_CRASH_SEED=$seed KAVELO_CRASH_POINTS=all build/test_store \
    --gtest_filter='CrashSweep*' 2>&1) || { echo "$out" | tail -30; exit 1; }
  points=$(echo "$out" | grep -o '^[0-9]* points' | awk '{s += $1} END {print s}')
  total=$((total + points))
done
echo "crash and disk-full sweeps: $total stop points over $seeds workloads, none lost or half"
