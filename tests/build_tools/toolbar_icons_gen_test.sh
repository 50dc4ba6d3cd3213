#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The toolbar icon tool refuses what it cannot render, says why, and leaves no output behind;
# given good icons it writes the whole table.
# Usage: toolbar_icons_gen_test.sh TOOL SOURCE_DIR
set -u
tool=$1 src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen

# name=file missing its "=", then an icon file that does not exist: refused, with a message naming it.
for args in "start" "start=$work/missing.svg"; do
  "$tool" "$work/out.cpp" $args 2>"$work/err" && fail "accepted: $args"
  [ -s "$work/err" ] || fail "no message for: $args"
  grep -q "${args#*=}" "$work/err" || fail "message does not name $args: $(cat "$work/err")"
  [ "$(ls "$work")" = err ] || fail "left a file behind for: $args: $(ls "$work")"
done

# An output folder that cannot be written: a failure, and no partial file.
"$tool" "$work/no-such-dir/out.cpp" "start=$src/src/ui/icons/start.svg" 2>"$work/err" && fail "accepted an unwritable output"
grep -q "cannot write" "$work/err" || fail "no message for an unwritable output"

# Good icons: the whole table, every size of every icon.
"$tool" "$work/out.cpp" "start=$src/src/ui/icons/start.svg" "chart=$src/src/ui/icons/chart.svg" || fail "refused good icons"
[ "$(grep -c '^    {"' "$work/out.cpp")" = 4 ] || fail "expected 4 table rows: $(grep '^    {"' "$work/out.cpp")"
grep -q 'kToolbarIconImageCount = 4;' "$work/out.cpp" || fail "table count missing"
[ -z "$(ls "$work" | grep partial)" ] || fail "left a partial file"
echo "ok"
