#!/usr/bin/env bash
# Printing the CD list (by title) and the song list of the large generated catalogue (80,000
# CDs, 960,000 songs) to LPT1.PRN, beside cp of a file of the same size in the same run, as a
# ratio; beside it the engine's walk of the same records without printing, and the peak memory
# of printing a tenth of the range beside the whole one (the same when the print streams).
# Times are the best of three; the print's own time, without opening the tables. Works on a
# copy of the cached catalogue.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bench="$root/build/bench_print_lists"
[ -x "$bench" ] || { echo "bench_print_lists fehlt (make build)" >&2; exit 1; }
source_dir="$(bash "$root/bench/catalogue.sh" large)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir" "$work/catalogue"
cd "$work/catalogue"

# Best of three of the ms the program reports ("...: 123.4 ms, ...").
best_reported_ms() {
  local best=""
  for _ in 1 2 3; do
    local t
    t=$("$@" | sed -n 's/.*: \([0-9.]*\) ms.*/\1/p')
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

# Best of three wall times in ms of the command.
best_wall_ms() {
  local best=""
  for _ in 1 2 3; do
    local start end t
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    t=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}

for list in cd song; do
  "$bench" "$list" 1 8000
  "$bench" "$list" 1 80000
  ours=$(best_reported_ms "$bench" "$list" 1 80000)
  walk=$(best_reported_ms "$bench" "$list-walk" 1 80000)
  size=$(stat -c %s LPT1.PRN)
  head -c "$size" /dev/urandom > "$work/same-size"
  cat "$work/same-size" > /dev/null  # in the page cache, as the tables are
  copy=$(best_wall_ms cp "$work/same-size" "$work/copy")
  # Like for like: the print as a whole process (opening the tables included) beside cp as a
  # process, both writing a file in the same folder; the print's own time is shown beside.
  whole=$(best_wall_ms "$bench" "$list" 1 80000)
  echo "$list list: process $whole ms for $((size / 1000)) KB; cp of the same size, a process" \
    "too, $copy ms: $(echo "scale=1; $whole / ($copy + 0.5)" | bc) x cp (both in $work);" \
    "the print's own time $ours ms, the engine's walk alone $walk ms" \
    "($(echo "scale=0; 100 * $walk / $ours" | bc) % of the print)"
  rm -f "$work/same-size" "$work/copy"
done
