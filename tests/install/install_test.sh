#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built program into a temporary prefix, validates the desktop entry and the
# AppStream metainfo with the ecosystem's own tools, runs the installed program, and builds
# the Debian package and checks its contents.
# Usage: install_test.sh <build dir> <source dir>
set -euo pipefail
BUILD=$1
SRC=$2
ID=io.github.navrelo.Navrelo
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$WORK/usr" >/dev/null
P=$WORK/usr
for f in bin/navrelo bin/navrelo-desktop share/navrelo/newdata.dll.block "share/navrelo/姓氏起源.htm" \
         share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml \
         share/icons/hicolor/scalable/apps/$ID.svg share/icons/hicolor/48x48/apps/$ID.png \
         share/bash-completion/completions/navrelo share/zsh/site-functions/_navrelo \
         share/fish/vendor_completions.d/navrelo.fish; do
  [ -e "$P/$f" ] || fail "not installed: $f"
done
bash -n "$P/share/bash-completion/completions/navrelo" || fail "bash completion does not parse"
desktop-file-validate "$P/share/applications/$ID.desktop" || fail "desktop entry"
# The window's WM_CLASS class is the application name "navrelo".
grep -q '^StartupWMClass=navrelo$' "$P/share/applications/$ID.desktop" || fail "desktop entry lacks StartupWMClass=navrelo"
appstreamcli validate --no-net "$P/share/metainfo/$ID.metainfo.xml" >/dev/null || fail "metainfo"

# The copyright file: Navrelo's licence and every data set and library carried in the package.
C=$P/share/doc/navrelo/copyright
[ -s "$C" ] || fail "no copyright file at share/doc/navrelo/copyright"
grep -qi "^License: *proprietary" "$C" && fail "copyright file still says proprietary"
head -n1 "$C" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "copyright file is not in copyright-format 1.0"
for carried in "License: GPL-3.0-or-later" "chinese-poetry" "@pinyin-pro/data" "Unihan" "CJKRadicals" "OpenCC" \
               "ibus-table-wubi" "CLI11" "nlohmann-json" "License: Expat" "License: ISC" "License: Apache-2.0" \
               "/usr/share/common-licenses/Apache-2.0" "UNICODE, INC. LICENSE AGREEMENT" "Copyright: 2016 JackeyGao"; do
  grep -qF -- "$carried" "$C" || fail "copyright file does not name: $carried"
done
# Every License: short name used in a Files paragraph has its text in a stand-alone paragraph.
for lic in $(awk '/^Files:/{f=1} /^License:/&&f{print $2; f=0}' "$C" | sort -u); do
  awk -v l="$lic" '/^Files:/{f=1} /^$/{f=0} /^License:/&&!f&&$2==l{found=1} END{exit !found}' "$C" ||
    fail "copyright file has no text for licence $lic"
done

# The version from CMake's project(VERSION), and the licence.
want=$(sed -n 's/^project(navrelo VERSION \([0-9.]*\).*/\1/p' "$SRC/CMakeLists.txt")
for flag in --version -V version; do
  out=$("$P/bin/navrelo" $flag) || fail "navrelo $flag"
  [ "$(echo "$out" | head -n1)" = "navrelo $want" ] || fail "navrelo $flag first line: $out"
  echo "$out" | grep -q "GPL-3.0-or-later" || fail "navrelo $flag names no licence: $out"
done

# The programs are installed stripped, their debug information in lib/debug/.build-id.
for prog in navrelo navrelo-desktop; do
  readelf -S "$P/bin/$prog" | grep -q '\.debug_info' && fail "$prog is not stripped"
  id=$(readelf -n "$P/bin/$prog" | sed -n 's/.*Build ID: \([0-9a-f]*\).*/\1/p')
  dbg=$P/lib/debug/.build-id/${id:0:2}/${id:2}.debug
  [ -n "$id" ] && [ -s "$dbg" ] || fail "no debug information for $prog at $dbg"
  readelf -S "$dbg" 2>/dev/null | grep -q '\.debug_info' || fail "$dbg holds no debug information"
  readelf -x .gnu_debuglink "$P/bin/$prog" >/dev/null 2>&1 || fail "$prog has no debug link"
done

# Without a command navrelo starts navrelo-desktop from its own folder, which speaks for itself.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM NAVRELO_DATA_ROOT="$WORK/root" "$P/bin/navrelo" 2>&1) && fail "no display yet success"
echo "$out" | grep -q "没有可用的图形界面" || fail "navrelo did not start navrelo-desktop: $out"
grep -q '^Exec=navrelo-desktop$' "$P/share/applications/$ID.desktop" || fail "desktop entry does not start navrelo-desktop"

# On a virtual X server the installed window's WM_CLASS class matches the desktop entry's
# StartupWMClass and the window carries its icon (_NET_WM_ICON), so docks and task bars show it
# under our entry with our icon. (Installed under the temporary folder, it first says to unpack
# it: that box carries the class and icon too. tests/cli/desktop_signals_test.cpp closes the
# window with SIGTERM and SIGINT.)
if command -v xvfb-run >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1 && command -v xwininfo >/dev/null 2>&1; then
  out=$(NAVRELO_DATA_ROOT="$WORK/xroot" xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
    "$1" 2>/dev/null & pid=$!
    ids=""
    for _ in $(seq 1 240); do
      ids=$(xwininfo -root -tree 2>/dev/null | awk "/\(\"[^\"]*\" \"navrelo\"\)/ {print \$1}")
      for id in $ids; do
        if xprop -id "$id" _NET_WM_ICON 2>/dev/null | grep -q "Icon ("; then
          kill -KILL "$pid"; wait "$pid"; echo "icon on $id"; exit 0
        fi
      done
      sleep 0.5
    done
    kill -KILL "$pid"
    echo "windows of class navrelo: ${ids:-none}; none with _NET_WM_ICON"; exit 1' _ "$P/bin/navrelo-desktop" 2>&1) ||
    fail "desktop window under Xvfb: $out"
fi

# The installed program finds its carried data in <prefix>/share/navrelo.
out=$(NAVRELO_DATA_ROOT="$WORK/root" "$P/bin/navrelo" score 张三丰 --json) || fail "score"
echo "$out" | grep -q '"name":"张三丰"' || fail "score output: $out"
"$P/bin/navrelo" version >/dev/null || fail "version"
NAVRELO_DATA_ROOT="$WORK/root" "$P/bin/navrelo" init >/dev/null || fail "init from the installed data"
[ -s "$WORK/root/vaviza/data/newdata.dll" ] || fail "no database written from the installed data"

# The Debian package.
NAVRELO_BUILD_DIR="$BUILD" "$SRC/scripts/package.sh" "$WORK/pkg" >/dev/null
deb=$(ls "$WORK"/pkg/navrelo_*.deb) || fail "no package built"
contents=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/navrelo ./usr/bin/navrelo-desktop ./usr/share/navrelo/newdata.dll.block ./usr/share/applications/$ID.desktop \
         ./usr/share/icons/hicolor/scalable/apps/$ID.svg ./usr/share/metainfo/$ID.metainfo.xml \
         ./usr/share/bash-completion/completions/navrelo ./usr/share/zsh/site-functions/_navrelo \
         ./usr/share/fish/vendor_completions.d/navrelo.fish; do
  echo "$contents" | grep -qF " $f" || fail "package lacks $f"
done
dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6 || fail "package dependencies"
dpkg-deb --field "$deb" Depends | grep -q libcurl || fail "package does not depend on libcurl"
echo "$contents" | grep -q "/usr/lib/debug" && fail "debug information inside the main package"
dbgsym=$(ls "$WORK"/pkg/navrelo-dbgsym_*.ddeb) || fail "no -dbgsym package"
dbgfiles=$(dpkg-deb --contents "$dbgsym")
echo "$dbgfiles" | grep -q "/usr/lib/debug/.build-id/.*\.debug" || fail "dbgsym package holds no debug files"
x=$WORK/x
dpkg-deb -x "$deb" "$x"
readelf -S "$x/usr/bin/navrelo" | grep -q '\.debug_info' && fail "packaged navrelo is not stripped"
[ -s "$x/usr/share/doc/navrelo/copyright" ] || fail "package lacks usr/share/doc/navrelo/copyright"
dpkg-deb --field "$deb" Homepage | grep -q '^https://' || fail "package has no Homepage"
deps=$(dpkg-deb --field "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ *(.*//; s/ *|.*//' | sort)
[ -z "$(echo "$deps" | uniq -d)" ] || fail "package depends twice on: $(echo "$deps" | uniq -d | tr '\n' ' ')"
# Hardened programs: full RELRO and bind-now.
for prog in navrelo navrelo-desktop; do
  readelf -l "$x/usr/bin/$prog" | grep -q GNU_RELRO || fail "$prog is built without RELRO"
  readelf -d "$x/usr/bin/$prog" | grep -q 'BIND_NOW\|FLAGS_1.*NOW' || fail "$prog is built without bind-now"
done
# The debug package: its md5sums list exactly its files, with paths inside the package.
dx=$WORK/dx
dpkg-deb -R "$dbgsym" "$dx"
(cd "$dx" && md5sum --quiet -c DEBIAN/md5sums) || fail "dbgsym md5sums do not match its files"
listed=$(sed 's/^[0-9a-f]*  //' "$dx/DEBIAN/md5sums" | sort)
present=$(cd "$dx" && find . -path ./DEBIAN -prune -o -type f -print | sed 's|^\./||' | sort)
[ "$listed" = "$present" ] || fail "dbgsym md5sums list other files than the package holds"
# Its copyright and changelog are the main package's, through the documentation link Debian's
# debug packages carry (they may hold nothing but .debug files).
[ "$(readlink "$dx/usr/share/doc/navrelo-dbgsym")" = navrelo ] || fail "dbgsym package lacks its documentation link"
dpkg-deb --field "$dbgsym" Depends | grep -qx "navrelo (= $want)" || fail "dbgsym does not depend on navrelo $want"
grep -q "$WORK/pkg\|_CPack_Packages" "$dx/DEBIAN/md5sums" && fail "dbgsym md5sums name build-tree paths"
echo "$contents" | grep -q " ./usr/share/doc/navrelo/changelog.gz" || fail "package lacks its changelog"
# lintian (installed by ./test's dependencies): no error, and no warning that the package's
# lintian-overrides does not justify.
if command -v lintian >/dev/null 2>&1; then
  cp "$dbgsym" "$WORK/pkg/dbgsym-check.deb"  # lintian reads packages by their .deb name
  for p in "$deb" "$WORK/pkg/dbgsym-check.deb"; do
    out=$(lintian --pedantic --fail-on error,warning "$p" 2>&1) || fail "lintian on $(basename "$p"): $out"
  done
fi
echo "install: 1 passed, 0 failed"
