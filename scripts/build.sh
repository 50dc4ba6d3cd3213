#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds into build/: RelWithDebInfo, that is -O2 with debug information and
# without assertions. ./run and ./test share this one tree, so CI builds once; installing strips
# the programs and keeps their debug information apart (cmake/install.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${NAVRELO_BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  LAUNCHER=()
  # ccache makes rebuilds in fresh clones and worktrees cheap; the build works without it.
  command -v ccache >/dev/null 2>&1 && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LAUNCHER[@]}" >/dev/null
fi
# Precompiled headers are cached too when ccache may ignore their defines and timestamps (the
# .gch files are made in the same build, so they are always "too new" for its checks).
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
cmake --build "$BUILD_DIR" "$@"
