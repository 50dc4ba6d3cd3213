#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process timings of the streamed work over 1,000,000 stored names, with /usr/bin/time -v
# (medians of ten runs): the CSV export against `sqlite3 | iconv -t GBK` writing the same rows,
# and the super filter keeping every row. Prints one line per row: median seconds, median and
# largest peak resident memory.
#
#   bench/streaming.sh [BINARY] [RUNS]        (default build/navrelo, 10)
#
# The data root (NAVRELO_BENCH_ROOT, default /tmp/navrelo-bench-streaming) is made on the
# first run: the program's own first start, then the names inserted by SQLite itself.
set -euo pipefail
BIN=$(realpath "${1:-build/navrelo}")
RUNS=${2:-10}
ROOT=${NAVRELO_BENCH_ROOT:-/tmp/navrelo-bench-streaming}
DB="$ROOT/vaviza/data/newdata.dll"
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

if [ ! -f "$DB" ] || [ "$(sqlite3 "$DB" 'SELECT count(*) FROM 生成名字')" != 1000000 ]; then
  mkdir -p "$ROOT"
  "$BIN" --data-root "$ROOT" favourites list >/dev/null 2>&1 || true
  sqlite3 "$DB" <<'SQL'
DELETE FROM 生成名字;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999)
INSERT INTO 生成名字(名字, 汉字拼音, 汉字五行, 汉字笔画, 康熙笔画, 五格, 评分, 模式, 姓氏)
SELECT '张' || char(19968 + i / 1000) || char(19968 + i % 1000), 'zhāng zǐ hán ',
       '火-' || substr('金木水火土', 1 + i % 5, 1) || '-' || substr('金木水火土', 1 + i / 5 % 5, 1),
       '7-' || (1 + i % 20) || '-' || (1 + i / 20 % 20), '11-' || (2 + i % 20) || '-' || (2 + i / 20 % 20),
       '12,' || (12 + i % 20) || ',' || (3 + i % 20 + i / 20 % 20) || ',' || (3 + i / 20 % 20) || ',' ||
       (14 + i % 20 + i / 20 % 20), 54 + i % 47, substr('经典高分明星诗词组合', 1 + 2 * (i % 5), 2), '张'
FROM n;
SQL
fi

# The same rows and cells the export writes, best first, with the stroke cells' dashes swapped.
PIPE_SQL="SELECT row_number() OVER (ORDER BY 评分 DESC, ID), 名字, 汉字拼音, 汉字五行, replace(汉字笔画, '-', '―'),
  replace(康熙笔画, '-', '―'), 五格, 评分 FROM 生成名字 WHERE 姓氏 = '张' ORDER BY 评分 DESC, ID"

measure() {  # label, command...
  local label=$1
  shift
  local times=() mems=()
  for _ in $(seq "$RUNS"); do
    /usr/bin/time -v -o "$OUT/time" "$@" >/dev/null 2>&1
    times+=("$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s}' "$OUT/time")")
    mems+=("$(awk -F': ' '/Maximum resident set size/ {print $2}' "$OUT/time")")
  done
  local t m mx
  t=$(printf '%s\n' "${times[@]}" | sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}')
  m=$(printf '%s\n' "${mems[@]}" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}')
  mx=$(printf '%s\n' "${mems[@]}" | sort -g | tail -1)
  printf '%-34s %7.2f s  %6d MB (largest %d MB)\n' "$label" "$t" $((m / 1024)) $((mx / 1024))
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
measure "export csv (navrelo)" "$BIN" --data-root "$ROOT" export --surname 张 --format csv --out "$OUT/navrelo.csv"
measure "sqlite3 | iconv -t GBK" bash -c "sqlite3 -separator , -newline \$'\\r\\n' '$DB' \"$PIPE_SQL\" | iconv -f UTF-8 -t GBK > '$OUT/pipe.csv'"
measure "filter super, every row kept" "$BIN" --data-root "$ROOT" filter super --surname 张 --min 0
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
