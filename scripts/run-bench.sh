#!/usr/bin/env bash
# Runs every benchmark program in build/ and the comparison scripts in bench/.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
for b in build/bench_*; do
  echo "== $(basename "$b")"
  "$b"
done
for s in bench/*.sh; do
  echo "== $(basename "$s")"
  bash "$s"
done
for p in bench/*.py; do
  [ -x "$p" ] || continue
  echo "== $(basename "$p")"
  python3 "$p"
done
