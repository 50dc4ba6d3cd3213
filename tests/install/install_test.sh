#!/usr/bin/env bash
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
appstreamcli validate --no-net "$P/share/metainfo/$ID.metainfo.xml" >/dev/null || fail "metainfo"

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
echo "install: 1 passed, 0 failed"
