#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package navrelo_<version>_<arch>.deb (and navrelo-dbgsym_<version>_<arch>.ddeb,
# the debug information) with CPack from the build tree, then finishes both as Debian's own tools
# would: see below. The programs are built hardened (NAVRELO_HARDENING in CMakeLists.txt).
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

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Unpacks a package, lets `$2` change the tree, writes its md5sums afresh from the files it holds
# (paths inside the package) and packs it again in place.
repack() {
  local pkg=$1 change=$2 d=$work/tree
  rm -rf "$d"
  dpkg-deb -R "$pkg" "$d"
  "$change" "$d"
  (cd "$d" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | LC_ALL=C sort -z | xargs -0 -r md5sum > DEBIAN/md5sums)
  chmod 644 "$d/DEBIAN/md5sums"
  dpkg-deb --root-owner-group -Zxz --build "$d" "$pkg.part" >/dev/null
  mv "$pkg.part" "$pkg"
}

# The programs lose the .comment section (compiler versions), as dh_strip does; the build id and
# the debug link stay.
finish_main() {
  local f
  for f in "$1"/usr/bin/*; do
    objcopy --remove-section=.comment "$f"
  done
}

# CPack lists the debug files under its staging folder's absolute paths; Debian's debug packages
# hold only the .debug files, with their documentation folder a link to the main package's
# (copyright and changelog), which they depend on in the same version.
finish_dbgsym() {
  mkdir -p "$1/usr/share/doc"
  ln -sfn navrelo "$1/usr/share/doc/navrelo-dbgsym"
}

repack "$(ls "$OUT"/navrelo_*.deb)" finish_main
repack "$(ls "$OUT"/navrelo-dbgsym_*.ddeb)" finish_dbgsym
ls "$OUT"/navrelo_*.deb "$OUT"/navrelo-dbgsym_*.ddeb
