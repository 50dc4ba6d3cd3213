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
for f in bin/navrelo share/navrelo/newdata.dll.block "share/navrelo/姓氏起源.htm" \
         share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml \
         share/icons/hicolor/scalable/apps/$ID.svg share/icons/hicolor/48x48/apps/$ID.png; do
  [ -e "$P/$f" ] || fail "not installed: $f"
done
desktop-file-validate "$P/share/applications/$ID.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$P/share/metainfo/$ID.metainfo.xml" >/dev/null || fail "metainfo"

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
for f in ./usr/bin/navrelo ./usr/share/navrelo/newdata.dll.block ./usr/share/applications/$ID.desktop \
         ./usr/share/icons/hicolor/scalable/apps/$ID.svg ./usr/share/metainfo/$ID.metainfo.xml; do
  echo "$contents" | grep -qF " $f" || fail "package lacks $f"
done
dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6 || fail "package dependencies"
echo "install: 1 passed, 0 failed"
