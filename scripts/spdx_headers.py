#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the licence identifier on the first line of the project's own source files.

Usage: scripts/spdx_headers.py [--check]
Covers the C++ sources, scripts, CMake files and data generators tracked by git; test fixtures,
data tables and the npm data are not ours to label. A shebang (and a Python coding line) stays
in front. Files that already carry an identifier are left as they are; --check only lists the
files that lack one and exits 1 when there are any.
"""
import os
import re
import subprocess
import sys

TAG = "SPDX-License-Identifier: GPL-3.0-or-later"
SLASH = (".cpp", ".h", ".cc", ".hpp", ".c")
HASH = (".py", ".sh", ".cmake")
HASH_NAMES = ("CMakeLists.txt", "run", "test")
ROOTS = ("src/", "tests/", "bench/", "fuzz/", "scripts/", "data/", "cmake/")
SKIP = ("tests/fixtures/", "data/node_modules/")


def comment_for(path):
    name = os.path.basename(path)
    if path.endswith(SLASH):
        return "// " + TAG + "\n"
    if path.endswith(HASH) or name in HASH_NAMES:
        return "# " + TAG + "\n"
    return None


def wanted(path):
    if path.startswith(SKIP):
        return False
    if "/" not in path:  # top level: the build file and the two entry scripts
        return path in HASH_NAMES
    return path.startswith(ROOTS)


def labelled(text):
    lines = text.splitlines(True)
    head = 0
    if lines[0].startswith("#!"):
        head = 1
        # A coding declaration only counts on the first two lines.
        if len(lines) > 1 and re.match(r"^[ \t\f]*#.*coding[:=]", lines[1]):
            head = 2
    return lines, head


def main():
    check = "--check" in sys.argv[1:]
    root = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True, text=True,
                          check=True).stdout.strip()
    os.chdir(root)
    files = subprocess.run(["git", "ls-files", "-z"], capture_output=True, text=True,
                           check=True).stdout.split("\0")
    missing = []
    for path in sorted(f for f in files if f and wanted(f)):
        line = comment_for(path)
        if line is None or not os.path.isfile(path) or os.path.islink(path):
            continue
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
        if not text or "SPDX-License-Identifier:" in text[:400]:
            continue
        missing.append(path)
        if check:
            continue
        lines, head = labelled(text)
        lines.insert(head, line)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write("".join(lines))
    for path in missing:
        print(("unlabelled: " if check else "labelled: ") + path)
    return 1 if check and missing else 0


if __name__ == "__main__":
    sys.exit(main())
