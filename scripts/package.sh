#!/usr/bin/env bash
# Builds the Debian package navrelo_<version>_<arch>.deb (and navrelo-dbgsym_<version>_<arch>.ddeb,
# the debug information) with CPack from the build tree.
# Usage: scripts/package.sh [output folder]   (default: the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${NAVRELO_BUILD_DIR:-build}
OUT=${1:-$BUILD_DIR}
[ -f "$BUILD_DIR/build.ninja" ] || scripts/build.sh
cmake --build "$BUILD_DIR" --target navrelo navrelo-desktop navrelo_icons navrelo_docs
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
(cd "$BUILD_DIR" && cpack -G DEB -B "$OUT" >/dev/null)
rm -rf "$OUT/_CPack_Packages"
ls "$OUT"/navrelo_*.deb "$OUT"/navrelo-dbgsym_*.ddeb
