#!/usr/bin/env bash
# The benchmarks' catalogues, generated once and kept in a cache folder:
#   large  80,000 CDs with 960,000 songs      small  10 CDs with 120 songs
#   medium  1,000 CDs with 12,000 songs (the start of the growth the change benchmarks show)
# `bash bench/catalogue.sh large` (or small, medium) prints the folder, making it first when it is
# missing; without an argument it makes both and prints both. The folders hold the three
# tables and the seven index files; a benchmark that changes them works on a copy.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${KAVELO_BENCH_CACHE:-$HOME/.cache/kavelo-bench}"
# A change of the generator makes a new cache entry.
stamp="$(cat "$root/tests/programs/make_bench_catalogue/make_catalogue.cpp" | sha1sum | cut -c1-10)"

cds_of() {
  case "$1" in
    large) echo 80000 ;;
    small) echo 10 ;;
    medium) echo 1000 ;;
    *) echo "usage: bench/catalogue.sh [large|medium|small]" >&2; exit 2 ;;
  esac
}

make_catalogue() {
  local size="$1" dir="$cache/$1-$stamp"
  if [ ! -f "$dir/.complete" ]; then
    for tool in make_bench_catalogue kavelo-db; do
      if [ ! -x "$root/build/$tool" ]; then
        echo "bench/catalogue.sh: build/$tool is missing (run make build first)" >&2
        exit 1
      fi
    done
    rm -rf "$dir" "$dir.tmp"
    mkdir -p "$dir.tmp"
    (cd "$dir.tmp" && "$root/build/make_bench_catalogue" "$(cds_of "$size")" &&
      "$root/build/kavelo-db" reindex . >/dev/null)
    touch "$dir.tmp/.complete"
    mv "$dir.tmp" "$dir"
  fi
  echo "$dir"
}

if [ $# -eq 0 ]; then
  for size in small large; do
    start=$(date +%s.%N)
    dir=$(make_catalogue "$size")
    printf '%s catalogue: %s (%.1f s)\n' "$size" "$dir" "$(echo "$(date +%s.%N) - $start" | bc)"
  done
else
  cds_of "$1" >/dev/null
  make_catalogue "$1"
fi
