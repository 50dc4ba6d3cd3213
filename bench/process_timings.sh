#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process timings, medians of RUNS runs (default 10):
#   - `navrelo score 张三丰`: wall time and maximum resident set size (/usr/bin/time -v);
#   - the desktop window, launch to first paint, with an empty data folder (first start: the
#     database is unpacked), with an empty database and with 1,000,000 stored names, started as
#     the menu entry starts it (navrelo-desktop) and as typed (navrelo), beside an empty Qt
#     window (bench_bare_window) as the floor of this machine.
# The window prints the wall clock of its first paint and its CPU time by then when
# NAVRELO_TIMING is set; it runs on a private Xvfb display for two seconds.
# Usage: bench/process_timings.sh [build dir] [runs]
#   The build dir holds navrelo and navrelo-desktop. Machine load is printed with the figures:
#   the machine may be shared.
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
RUNS=${2:-10}
NAVRELO=$BUILD/navrelo
[ -x "$NAVRELO" ] || { echo "no navrelo in $BUILD" >&2; exit 1; }
WORK=$(mktemp -d)
XPID=
cleanup() {
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# Wall clock in ms from bash itself (a `date` process would add its own start to every figure).
now_ms() { local t=$EPOCHREALTIME; echo "${t%.*}${t#*.}" | cut -c1-13; }

median() { sort -n | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else printf "%.1f\n", (v[NR/2]+v[NR/2+1])/2}'; }

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)   cores: $(nproc)"

# ---- navrelo score 张三丰 ----
"$NAVRELO" score 张三丰 >/dev/null  # warm the page cache
: > "$WORK/kb"; : > "$WORK/cpu"
for _ in $(seq "$RUNS"); do
  /usr/bin/time -v -o "$WORK/t" "$NAVRELO" score 张三丰 >/dev/null
  # "Elapsed (wall clock) time (h:mm:ss or m:ss): 0:00.01" has 10 ms steps: take our own clock too.
  awk -F': ' '/Maximum resident set size/ {print $2}' "$WORK/t" >> "$WORK/kb"
  # CPU time of the process: what the machine's load changes least.
  if command -v perf >/dev/null; then
    perf stat -x, -e task-clock -o "$WORK/p" "$NAVRELO" score 张三丰 >/dev/null 2>&1 &&
      awk -F, '/task-clock/ {print $1}' "$WORK/p" >> "$WORK/cpu"
  fi
done
# Wall time from a small Python launcher: a fork of this (large) shell costs more than the command.
wall_ms() {
  python3 - "$RUNS" "$@" <<'PY'
import statistics, subprocess, sys, time
runs, cmd = int(sys.argv[1]), sys.argv[2:]
times = []
for _ in range(runs):
    start = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    times.append((time.perf_counter() - start) * 1000)
print("%.1f" % statistics.median(times))
PY
}
echo "score 张三丰: median $(wall_ms "$NAVRELO" score 张三丰) ms wall, max RSS median $(median < "$WORK/kb" | awk '{printf "%.1f", $1 / 1024}') MB ($RUNS runs)"
[ -s "$WORK/cpu" ] && echo "  CPU time (perf task-clock) median $(median < "$WORK/cpu") ms"
echo "  /bin/true launched the same way: $(wall_ms /bin/true) ms"
echo "  libraries loaded: $(LD_DEBUG=libs "$NAVRELO" score 张三丰 2>&1 >/dev/null | grep -c 'calling init')"

# ---- launch to first paint ----
if ! command -v Xvfb >/dev/null; then
  echo "no Xvfb: window timings skipped"
  exit 0
fi
# A display number no server holds, then wait for the server's socket: under load Xvfb may take
# seconds to listen, and a window started before it fails with "could not connect to display".
start_xvfb() {
  local tries waited
  for tries in 1 2 3 4 5; do
    DISPLAY_NUM=$(( 90 + RANDOM % 400 ))
    [ -e "/tmp/.X$DISPLAY_NUM-lock" ] || [ -e "/tmp/.X11-unix/X$DISPLAY_NUM" ] && continue
    Xvfb ":$DISPLAY_NUM" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
    XPID=$!
    waited=0
    while kill -0 "$XPID" 2>/dev/null && [ "$waited" -lt 1200 ]; do  # at most a minute
      [ -S "/tmp/.X11-unix/X$DISPLAY_NUM" ] && return 0
      sleep 0.05
      waited=$((waited + 1))
    done
    kill "$XPID" 2>/dev/null
    XPID=  # it exited (another server took the number meanwhile): try another
  done
  echo "Xvfb did not start" >&2
  return 1
}
start_xvfb

# One launch of PROGRAM ARGS…: prints "WALL CPU", the ms from exec to the first paint and the
# process's CPU time by then. The program runs for a fixed two seconds and its output is read
# afterwards: polling for the line with `grep` would start processes beside the window and slow
# the very start being measured.
paint_ms() {
  local out=$WORK/paint.err start
  sleep 0.3  # the display settles after the previous window: each launch starts alike
  start=$(now_ms)
  DISPLAY=":$DISPLAY_NUM" QT_QPA_PLATFORM=xcb NAVRELO_TIMING=1 timeout 2 "$@" 2>"$out" || true
  if ! grep -q first-paint-epoch-ms "$out"; then
    echo "window did not paint: $(head -c 300 "$out")" >&2
    return 1
  fi
  echo "$(( $(awk '/first-paint-epoch-ms/ {print $2; exit}' "$out") - start )) $(awk '/first-paint-cpu-ms/ {print $2; exit}' "$out")"
}

# The data folders: empty (every launch is a first start: the database is unpacked), complete
# with no names, and complete with 1,000,000 stored names.
mkdir -p "$WORK/warm" "$WORK/million"
"$NAVRELO" --data-root "$WORK/warm" init >/dev/null
"$NAVRELO" --data-root "$WORK/million" init >/dev/null
sqlite3 "$WORK/million/vaviza/data/newdata.dll" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)
  INSERT INTO 生成名字(名字, 汉字拼音, 汉字五行, 五格, 评分, 模式, 姓氏)
  SELECT '张' || i, 'zhang', '火火木', '11-22-33-44-55', i % 100, '经典', '张' FROM n;"
echo "  stored names in the large folder: $(sqlite3 "$WORK/million/vaviza/data/newdata.dll" 'SELECT COUNT(*) FROM 生成名字')"

# The variants, launched round by round in a rotating order, so that a machine whose speed
# drifts weighs on each alike. The floor is an empty Qt window of the same size on the same
# display. navrelo-desktop is what the menu entry and `./run` start; `navrelo` typed without a
# command hands over to it.
DESKTOP=$BUILD/navrelo-desktop
names=(floor first-start warm million typed)
launch() {
  case $1 in
    floor) paint_ms "$BUILD/bench/bench_bare_window" ;;
    first-start) rm -rf "$WORK/fresh"; mkdir -p "$WORK/fresh"; paint_ms "$DESKTOP" --data-root "$WORK/fresh" ;;
    warm) paint_ms "$DESKTOP" --data-root "$WORK/warm" ;;
    million) paint_ms "$DESKTOP" --data-root "$WORK/million" ;;
    typed) paint_ms "$NAVRELO" --data-root "$WORK/warm" ;;
  esac
}
[ -x "$BUILD/bench/bench_bare_window" ] || names=("${names[@]:1}")
[ -x "$DESKTOP" ] || { echo "no navrelo-desktop in $BUILD" >&2; exit 1; }
for n in "${names[@]}"; do : > "$WORK/r.$n"; done
for round in $(seq "$RUNS"); do
  for j in "${!names[@]}"; do
    n=${names[$(( (j + round) % ${#names[@]} ))]}
    launch "$n" >> "$WORK/r.$n"
  done
done
label() {
  case $1 in
    floor) echo "empty Qt window (the floor)" ;;
    first-start) echo "navrelo-desktop, first start (empty data folder)" ;;
    warm) echo "navrelo-desktop, 0 stored names" ;;
    million) echo "navrelo-desktop, 1,000,000 stored names" ;;
    typed) echo "navrelo typed without a command, 0 stored names" ;;
  esac
}
echo "first paint, medians of $RUNS (wall ms from exec; process CPU ms by then):"
for n in "${names[@]}"; do
  printf '  %-50s %7s ms  CPU %6s ms\n' "$(label "$n")" "$(cut -d' ' -f1 "$WORK/r.$n" | median)" \
    "$(cut -d' ' -f2 "$WORK/r.$n" | grep . | median)"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
