#!/usr/bin/env bash
# make fuzz: builds the libFuzzer targets of tests/fuzz with clang (ASan and UBSan) in
# build-fuzz/ and runs each for FUZZ_SECONDS (default 60) on FUZZ_JOBS processes (default 1),
# starting from the kept corpus in tests/fuzz/corpus/<target>. New inputs go to
# build-fuzz/corpus/<target>; crashes, hangs and sanitizer reports (finding-*) and the logs to
# build-fuzz/findings/<target>/.
# With FUZZ_MERGE=1 the inputs that add coverage are merged into the kept corpus afterwards.
# FUZZ_TARGETS picks targets (default: all). Each target mutates with the tokens of its format
# from tests/fuzz/dict/<target>.dict. Prints the executions per target.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
jobs="${FUZZ_JOBS:-1}"

packages=(clang-19 libclang-rt-19-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "Zum Fuzzen fehlen Pakete. Bitte ausführen:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-19 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKAVELO_FUZZ=ON -DKAVELO_BENCH=OFF >/dev/null
targets="${FUZZ_TARGETS:-$(ls tests/fuzz/corpus)}"
for t in $targets; do cmake --build build-fuzz -j "$(nproc)" --target "fuzz_$t" >/dev/null; done

status=0
for t in $targets; do
  work="build-fuzz/corpus/$t"
  findings="build-fuzz/findings/$t"
  rm -rf "$findings"
  mkdir -p "$work" "$findings"
  dict="$PWD/tests/fuzz/dict/$t.dict"
  set +e
  (cd "$findings" &&
    ../../fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -jobs="$jobs" -workers="$jobs" -artifact_prefix=finding- -dict="$dict" "../../corpus/$t" \
      "../../../tests/fuzz/corpus/$t" >fuzz.log 2>&1)
  rc=$?
  set -e
  runs=$(cat "$findings"/*.log | grep -h 'stat::number_of_executed_units' |
    awk '{s += $2} END {print s + 0}')
  found=$(ls "$findings" | grep -c '^finding-' || true)
  echo "$t: $runs runs in ${seconds} s on $jobs process(es), $found finding(s) in $findings"
  [ "$rc" -eq 0 ] && [ "$found" -eq 0 ] || status=1
  if [ "${FUZZ_MERGE:-0}" = 1 ]; then
    build-fuzz/fuzz_"$t" -merge=1 "tests/fuzz/corpus/$t" "$work" >/dev/null 2>&1
  fi
done
exit $status
