#!/usr/bin/env bash
# The entry dialog's table work as ratios: storing a new CD with 12 songs and changing a CD's
# number on the large catalogue against the small one (about 1 is the goal), the question for
# a double before a new CD (a pass over the CD table), and making room
# for 30,000 CDs against 3,000 (about 10 at most: the cost follows the run).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/bench_entry_bench
[ -x "$bench" ] || { echo "bench_entry_bench fehlt (make build)" >&2; exit 1; }
KAVELO_BENCH_LARGE=$(bash bench/catalogue.sh large)
KAVELO_BENCH_SMALL=$(bash bench/catalogue.sh small)
export KAVELO_BENCH_LARGE KAVELO_BENCH_SMALL
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$bench" --benchmark_format=json >"$json" 2>/dev/null
/usr/bin/python3 - "$json" <<'PY'
import json, sys
runs = {b["name"].split("/iterations")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
def ms(name, key="real_time"):
    return runs[name][key]
for op in ("BM_StoreNewCdWithTwelveSongs", "BM_ChangeCdNumber"):
    large, small = ms(op + "/large"), ms(op + "/small")
    cpu_large, cpu_small = ms(op + "/large", "cpu_time"), ms(op + "/small", "cpu_time")
    print(f"{op}: large {large:.1f} ms, small {small:.1f} ms, ratio {large / small:.2f} "
          f"(CPU {cpu_large:.1f} / {cpu_small:.1f} ms, ratio {cpu_large / cpu_small:.2f})")
question = ms("BM_DoubleQuestionOfANewCd/large")
print(f"BM_DoubleQuestionOfANewCd: large {question:.2f} ms, small "
      f"{ms('BM_DoubleQuestionOfANewCd/small'):.3f} ms (one pass over the CD table)")
r3, r30 = runs["BM_MakeRoomAtNumberOne/3000"], runs["BM_MakeRoomAtNumberOne/30000"]
print(f"BM_MakeRoomAtNumberOne: 3,000 CDs {r3['real_time']:.0f} ms, 30,000 CDs "
      f"{r30['real_time']:.0f} ms, ratio {r30['real_time'] / r3['real_time']:.2f} "
      f"(run ratio 10); progress window drawn {r30['progress_writes']:.0f} times")
PY
