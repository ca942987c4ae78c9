#!/usr/bin/env bash
# The goals of the index files in bounded memory (bench/index_goals.py says which), on the
# large and the small benchmark catalogue. KAVELO_BUILD names another build folder to measure
# (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KAVELO_BUILD:-build}
for tool in kavelo kavelo-db; do
  [ -x "$build/$tool" ] || { echo "$build/$tool fehlt (make build)" >&2; exit 1; }
done
large=$(bash bench/catalogue.sh large)
small=$(bash bench/catalogue.sh small)
cache="${KAVELO_BENCH_CACHE:-$HOME/.cache/kavelo-bench}"
/usr/bin/python3 bench/index_goals.py "$build" "$large" "$small" "$cache"
