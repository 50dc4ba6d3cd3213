#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every figure of the speed-at-scale work in one run, each as a ratio against its reference
# (a goal or a floor; ≤ 1 meets it). Process figures are CPU time (user + sys), medians of RUNS
# runs taken in turn, so that a shared machine's load weighs on each alike; the load average is
# printed before and after.
# Usage: bench/run_all.sh [build dir] [runs] [largest generation run, default 1000000]
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
RUNS=${2:-5}
LARGEST=${3:-1000000}
HERE=$(cd "$(dirname "$0")" && pwd)
NAVRELO=$BUILD/navrelo
[ -x "$NAVRELO" ] || { echo "no navrelo in $BUILD" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)   cores: $(nproc)"

# A static hello: the floor of a command's start.
printf '#include <stdio.h>\nint main(void){puts("hello");return 0;}\n' > "$WORK/hello.c"
HELLO=
if cc -static -O2 -o "$WORK/hello" "$WORK/hello.c" 2>/dev/null; then HELLO=$WORK/hello; fi

# Medians of CPU ms (user + sys of the child), the commands taken in turn round by round.
python3 - "$RUNS" "$NAVRELO" "$WORK" "$HELLO" <<'PY'
import os, resource, statistics, subprocess, sys
runs, nav, work, hello = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
cmds = {
    "almanac":   [nav, "almanac", "1901-03", "2048-12", "--json"],
    "calendar":  [nav, "calendar", "--from", "1901-02-19", "--to", "2048-12-31", "--json"],
    "festivals": [nav, "festivals", "1902", "2049", "--json"],
    "termlist":  [nav, "termlist", "1880", "2079", "--json"],
    "score":     [nav, "score", "张三丰"],
}
if hello:
    cmds["hello"] = [hello]
times = {k: [] for k in cmds}
for r in range(runs):
    for k in list(cmds)[r % len(cmds):] + list(cmds)[:r % len(cmds)]:
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        subprocess.run(cmds[k], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        times[k].append((after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1000)
med = {k: statistics.median(v) for k, v in times.items()}
print("ranges in one process, CPU ms (median of %d) against the goal of 100 ms:" % runs)
for k in ["almanac", "calendar", "festivals", "termlist"]:
    print("  %-10s %8.1f ms   ratio %.2f" % (k, med[k], med[k] / 100))
if hello:
    print("start: score 张三丰 %.2f ms CPU, static hello %.2f ms: ratio %.2f (goal ≤ 2)"
          % (med["score"], med["hello"], med["score"] / max(med["hello"], 0.01)))
else:
    print("start: score 张三丰 %.2f ms CPU (no static C library: no hello to compare)" % med["score"])
PY

# Generation with storage: µs per attempt from 5k to the largest run, against the 5k run
# (goal: flat within 1.5×) and the largest against generation alone plus one-transaction
# inserts of the same rows (goal ≤ 1.3×).
GEN=$BUILD/bench/bench_generation
if [ -x "$GEN" ]; then
  ARGS="5000|10000|100000"
  [ "$LARGEST" -gt 100000 ] && ARGS="$ARGS|$LARGEST"
  "$GEN" --benchmark_filter="BM_(StoredAttempts|GenerationAlone|OneTransactionInserts)/($ARGS)/" \
    --benchmark_format=json --benchmark_out="$WORK/gen.json" --benchmark_out_format=json >/dev/null 2>&1 ||
    echo "bench_generation failed" >&2
  python3 - "$WORK/gen.json" <<'PY'
import json, sys
rows = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
def us(kind, n):
    b = rows.get("BM_%s/%d/iterations:1" % (kind, n))
    return b["us_per_attempt"] if b else None
ns = sorted({int(k.split("/")[1]) for k in rows})
base = us("StoredAttempts", ns[0])
print("generation with storage, µs per attempt (ratio to the %d-attempt run, goal ≤ 1.5):" % ns[0])
for n in ns:
    s = us("StoredAttempts", n)
    print("  %8d attempts  %6.2f µs   ratio %.2f   (alone %.2f µs, one-transaction inserts %.2f µs)"
          % (n, s, s / base, us("GenerationAlone", n), us("OneTransactionInserts", n)))
n = ns[-1]
floor = us("GenerationAlone", n) + us("OneTransactionInserts", n)
print("  %d attempts against alone + one-transaction inserts: ratio %.2f (goal ≤ 1.3)"
      % (n, us("StoredAttempts", n) / floor))
PY
else
  echo "no bench_generation: generation figures skipped"
fi

# Quality checks: NameQuality names per second against the goal of 4 M/s.
QUAL=$BUILD/bench/bench_quality
if [ -x "$QUAL" ]; then
  "$QUAL" --benchmark_filter='BM_NameQualityFrom' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$WORK/q.json" 2>/dev/null
  python3 - "$WORK/q.json" <<'PY'
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        r = b["items_per_second"]
        print("%s: %.2f M names/s (median of 5), goal 4 M/s: ratio %.2f (≥ 1 meets it)" % (b["run_name"], r / 1e6, r / 4e6))
PY
else
  echo "no bench_quality: quality figures skipped"
fi
# A super filter keeping every one of 1,000,000 rows: peak memory against the goal of 30 MB.
if command -v sqlite3 >/dev/null; then
  ROOT=$WORK/million
  mkdir -p "$ROOT"
  "$NAVRELO" --data-root "$ROOT" favourites list >/dev/null 2>&1 || true
  sqlite3 "$ROOT/vaviza/data/newdata.dll" "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999)
    INSERT INTO 生成名字(名字, 汉字拼音, 汉字五行, 汉字笔画, 康熙笔画, 五格, 评分, 模式, 姓氏)
    SELECT '张' || char(19968 + i / 1000) || char(19968 + i % 1000), 'zhāng zǐ hán ', '火-木-水', '7-3-11', '11-3-12',
           '12,14,15,13,26', 54 + i % 47, '经典', '张' FROM n;"
  : > "$WORK/kb"
  for _ in $(seq "$RUNS"); do
    /usr/bin/time -f '%M %U %S' -o "$WORK/t" "$NAVRELO" --data-root "$ROOT" filter super --surname 张 --min 0 >/dev/null
    cat "$WORK/t" >> "$WORK/kb"
  done
  sort -n "$WORK/kb" | awk -v runs="$RUNS" '{kb[NR] = $1; cpu[NR] = $2 + $3} END {
    m = kb[int((NR + 1) / 2)] / 1024;
    printf "filter keeping every row of 1,000,000: peak %.1f MB (median of %d), goal 30 MB: ratio %.2f\n", m, runs, m / 30 }'
else
  echo "no sqlite3: filter memory skipped"
fi
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
