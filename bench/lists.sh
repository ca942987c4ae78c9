#!/usr/bin/env bash
# The list, search, delete and filter commands on the large generated catalogue (80,000 CDs,
# 960,000 songs) beside the small one (10 CDs), each on a copy; the performer search (a name
# no song has, so the whole song table is searched) beside grep -c of the same name over the
# same CD2.DBF in the same run, as a ratio; the statistics window and "Titel enthält" beside
# grep -c of the title text over CD1.DBF and CD2.DBF.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/lists_bench
[ -x "$bench" ] || { echo "lists_bench fehlt (make build)" >&2; exit 1; }
performer=Zebra
title_text="Ghost Train"
# The best of five runs of a command, in microseconds.
best_of_five() {
  local best="" start end t
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    "$@" >/dev/null || true
    end=$(date +%s%N)
    t=$(( (end - start) / 1000 ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in small large; do
  source_dir=$(bash bench/catalogue.sh "$size")
  cp -r "$source_dir" "$work/$size"
  best=""
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    grep -c "$performer" "$work/$size/CD2.DBF" >/dev/null || true
    end=$(date +%s%N)
    t=$(( (end - start) / 1000 ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "-- $size catalogue: $(stat -c %s "$work/$size/CD1.DBF") bytes CD1.DBF, $(stat -c %s "$work/$size/CD2.DBF") bytes CD2.DBF"
  both=$(best_of_five grep -c "$title_text" "$work/$size/CD1.DBF" "$work/$size/CD2.DBF")
  out=$("$bench" "$work/$size" "$performer" "$title_text")
  echo "$out"
  search_ms=$(echo "$out" | awk '/^Interpret suchen/ {print $(NF-1)}')
  awk -v g="$best" -v s="$search_ms" \
    'BEGIN { printf "grep -c %s: %.2f ms; Interpret suchen = %.2f x grep -c (goal <= 2)\n", "'"$performer"'", g / 1000, s / (g / 1000) }'
  for command in Statistik "Titel enthaelt"; do
    ms=$(echo "$out" | awk -v c="$command" 'index($0, c) == 1 {print $(NF-1)}')
    awk -v g="$both" -v s="$ms" -v c="$command" \
      'BEGIN { printf "grep -c \"%s\" CD1.DBF CD2.DBF: %.2f ms; %s = %.2f x grep -c (goal <= 2)\n", "'"$title_text"'", g / 1000, c, s / (g / 1000) }'
  done
done
