#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the names a parent would read from the random modes, to be judged by a native reader:
for each surname (张 李 王 欧阳), gender and mode, one run; from each run the 30 best scores and
30 names drawn at random, with the quality verdict and its reasons.

usage: bench/name_sample.py NAVRELO [--no-quality] [--seed N] > sample.tsv
"""
import json
import random
import subprocess
import sys
import tempfile


def main():
    navrelo = sys.argv[1]
    extra = ["--no-quality"] if "--no-quality" in sys.argv else []
    seed = int(sys.argv[sys.argv.index("--seed") + 1]) if "--seed" in sys.argv else 1
    pick = random.Random(seed)
    print("run\tkind\tname\tscore\tverdict\treasons")
    with tempfile.TemporaryDirectory() as root:
        run = 0
        for surname in ("张", "李", "王", "欧阳"):
            for gender in ("男", "女"):
                for mode in ("经典", "高分", "明星"):
                    run += 1
                    out = subprocess.run([navrelo, "--data-root", root, "generate", "--surname", surname,
                                          "--gender", gender, "--length", "三字",
                                          "--mode", mode, "--seed", str(seed + run), "--json"] + extra,
                                         capture_output=True, text=True, check=True).stdout
                    rows = json.loads(out)["rows"]
                    names = {}
                    for r in rows:
                        names[r["name"]] = r["score"]
                    ordered = sorted(names, key=lambda n: -names[n])
                    top = ordered[:30]
                    rest = [n for n in ordered if n not in top]
                    chosen = [("top", n) for n in top] + [("random", n) for n in pick.sample(rest, min(30, len(rest)))]
                    for kind, n in chosen:
                        q = json.loads(subprocess.run([navrelo, "quality", n, "--surname", surname, "--gender", gender,
                                                       "--json"], capture_output=True, text=True).stdout)
                        print("%d\t%s\t%s\t%d\t%s\t%s" % (run, kind, n, names[n], q["verdict"], "；".join(q["reasons"])))


if __name__ == "__main__":
    main()
