#!/usr/bin/env bash
# kavelo-db export --csv of the large generated catalogue (bench/catalogue.sh large) beside a cp
# of the file it wrote, in the same run and alternating, ROUNDS rounds (default 7): the best and
# the median wall time of each and their ratio (goal: the export at most 4 x the cp), the median
# CPU time of each (user and system: the export runs in three threads, so on a loaded machine
# its wall time comes nearer its CPU time), and the export's peak resident memory (goal: at
# most 16 MB). Both write a new file in the same folder, the one before removed; the tables,
# the index files and the CSV are in the page cache.
# Then the same on the catalogue with its records stored out of index order. KAVELO_BUILD=DIR
# measures the kavelo-db of another build folder (an older one, for a before and after).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tool="${KAVELO_BUILD:-$root/build}/kavelo-db"
[ -x "$tool" ] || { echo "$tool fehlt (make build)" >&2; exit 1; }
rounds="${ROUNDS:-7}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
large="$(bash "$root/bench/catalogue.sh" large)"
cp -r "$large" "$work/large"

# Runs "$@" under GNU time; prints its wall time in microseconds; its peak in KB and its user
# and system seconds go into $work/usage.
timed() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f "%M %U %S" -o "$work/usage" "$@" >/dev/null 2>"$work/err" ||
    { cat "$work/err" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
# The CPU microseconds of the last timed run.
cpu() { awk '{ printf "%d", ($2 + $3) * 1e6 }' "$work/usage"; }

ours=() copies=() our_cpu=() cp_cpu=() peak=0
for ((round = 0; round < rounds; round++)); do
  rm -f "$work/export.csv"
  ours+=("$(timed "$tool" export "$work/large" --csv "$work/export.csv")")
  our_cpu+=("$(cpu)")
  kb=$(cut -d' ' -f1 "$work/usage")
  ((kb > peak)) && peak=$kb
  rm -f "$work/copy.csv"
  copies+=("$(timed cp "$work/export.csv" "$work/copy.csv")")
  cp_cpu+=("$(cpu)")
done

# best and median of the microsecond figures given
stats() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%d %d", v[1], v[int((NR + 1) / 2)] }'; }
read -r our_best our_median <<<"$(stats "${ours[@]}")"
read -r cp_best cp_median <<<"$(stats "${copies[@]}")"
read -r _ our_cpu_median <<<"$(stats "${our_cpu[@]}")"
read -r _ cp_cpu_median <<<"$(stats "${cp_cpu[@]}")"
bytes=$(stat -c %s "$work/export.csv")
awk -v ob="$our_best" -v om="$our_median" -v cb="$cp_best" -v cm="$cp_median" -v peak="$peak" \
  -v bytes="$bytes" -v rounds="$rounds" -v ou="$our_cpu_median" -v cu="$cp_cpu_median" 'BEGIN {
  printf "export --csv of the large catalogue (%.1f MB of CSV), %d rounds: kavelo-db best %.3f s, median %.3f s; cp of its file best %.3f s, median %.3f s; ratio best %.2f, median %.2f (goal: at most 4); CPU median kavelo-db %.2f s, cp %.2f s; peak %.1f MB (goal: at most 16)\n",
    bytes / 1e6, rounds, ob / 1e6, om / 1e6, cb / 1e6, cm / 1e6, ob / cb, om / cm, ou / 1e6, cu / 1e6, peak / 1024 }'

# The same catalogue with its records stored out of index order (every 50th marked deleted),
# where the export reads its records one by one: best wall time and peak over three rounds.
shuffler="$root/build/shuffle_bench_catalogue"
if [ -x "$shuffler" ]; then
  (cd "$work/large" && "$shuffler" 50 >/dev/null && "$tool" reindex . >/dev/null)
  shuffled=() peak=0
  for ((round = 0; round < 3; round++)); do
    rm -f "$work/export.csv"
    shuffled+=("$(timed "$tool" export "$work/large" --csv "$work/export.csv")")
    kb=$(cut -d' ' -f1 "$work/usage")
    ((kb > peak)) && peak=$kb
  done
  read -r best _ <<<"$(stats "${shuffled[@]}")"
  awk -v b="$best" -v peak="$peak" 'BEGIN {
    printf "export --csv of it with its records out of order: kavelo-db best %.3f s; peak %.1f MB\n",
      b / 1e6, peak / 1024 }'
fi
