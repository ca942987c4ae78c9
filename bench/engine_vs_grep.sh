#!/usr/bin/env bash
# Sets the engine's scan and Search over the 1,000,000-song table beside grep -c of the same
# text over the same file, as a ratio (engine time / grep time).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/bench_engine_scan
[ -x "$bench" ] || { echo "bench_engine_scan fehlt (make build)" >&2; exit 1; }
export KAVELO_BENCH_DIR=${KAVELO_BENCH_DIR:-/tmp/kavelo_bench}
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$bench" --benchmark_format=json >"$json" 2>/dev/null
table="$KAVELO_BENCH_DIR/CD2.DBF"
text=Zebra

best=""
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  grep -c "$text" "$table" >/dev/null || true
  end=$(date +%s%N)
  t=$(( (end - start) / 1000 ))
  if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
done

/usr/bin/python3 - "$json" "$best" "$table" <<'PY'
import json, os, sys
data = json.load(open(sys.argv[1]))
grep_us = int(sys.argv[2])
size = os.path.getsize(sys.argv[3])
print(f"table: {sys.argv[3]} ({size / 1e6:.1f} MB), grep -c Zebra: {grep_us / 1000:.1f} ms")
for b in data["benchmarks"]:
    ms = b["real_time"] if b["time_unit"] == "ms" else b["real_time"] / 1e6
    print(f"{b['name']:<28} {ms:9.1f} ms   {ms * 1000 / grep_us:6.1f} x grep -c")
PY
