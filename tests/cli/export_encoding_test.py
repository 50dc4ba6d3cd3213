#!/usr/bin/env python3
"""export --encoding: the GBK file (the default) read back with iconv and the UTF-8 file (with a
byte-order mark) read back with Python's csv module hold the same rows, the names the data folder
holds. Usage: export_encoding_test.py NAVRELO"""
import csv
import io
import json
import os
import pathlib
import subprocess
import sys
import tempfile

NAVRELO = sys.argv[1]


def main():
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, NAVRELO_DATA_ROOT=tmp)

        def run(*args):
            r = subprocess.run([NAVRELO, *args, "--json"], capture_output=True, env=env, check=False, timeout=120)
            return r.returncode, json.loads(r.stdout)

        run("generate", "--surname", "欧阳", "--length", "四字", "--attempts", "200", "--seed", "3", "--no-quality")
        # A name with a character outside GB2312 but in GBK/GB18030 must come back too.
        run("combine", "--surname", "李", "喆堃", "--no-quality")
        code, listed = run("filter", "super", "--surname", "欧阳", "--min", "0")
        names = {row["name"] for row in listed["rows"]}
        code2, pairs = run("filter", "super", "--surname", "李", "--min", "0")
        if code or code2 or not names or not pairs["rows"]:
            return print("no names to export") or 1

        for fmt in ("csv", "txt"):
            files = {}
            for enc in ("gbk", "utf-8"):
                out = pathlib.Path(tmp, f"names-{enc}.{fmt}")
                code, answer = run("export", "--surname", "欧阳", "--format", fmt, "--encoding", enc, "--out", str(out))
                if code or answer.get("encoding") != enc or answer.get("rowCount") != len(names):
                    faults.append(f"{fmt} {enc}: exit {code}, {answer}")
                files[enc] = out.read_bytes()
            utf8 = files["utf-8"]
            if not utf8.startswith(b"\xef\xbb\xbf"):
                faults.append(f"{fmt}: the UTF-8 file has no byte-order mark")
            if files["gbk"].startswith(b"\xef\xbb\xbf"):
                faults.append(f"{fmt}: the GBK file starts with a byte-order mark")
            fromGbk = subprocess.run(["iconv", "-f", "gbk", "-t", "utf-8"], input=files["gbk"], capture_output=True,
                                     check=False)
            if fromGbk.returncode != 0:
                faults.append(f"{fmt}: iconv cannot read the GBK file: {fromGbk.stderr!r}")
            if fromGbk.stdout != utf8[3:]:
                faults.append(f"{fmt}: the two encodings do not hold the same text")
            if fmt == "csv":
                rows = list(csv.reader(io.StringIO(utf8.decode("utf-8-sig"), newline="")))
                if len(rows) != len(names) + 1 or any(len(r) != 12 for r in rows):
                    faults.append(f"csv: {len(rows)} rows of {[len(r) for r in rows[:3]]} fields")
                if {r[1] for r in rows[1:]} != names:
                    faults.append("csv: the names read back differ from the stored ones")

        out = pathlib.Path(tmp, "li.csv")
        code, _ = run("export", "--surname", "李", "--format", "csv", "--encoding", "gbk", "--out", str(out))
        back = subprocess.run(["iconv", "-f", "gb18030", "-t", "utf-8"], input=out.read_bytes(), capture_output=True,
                              check=False).stdout.decode()
        if "李喆堃" not in back:
            faults.append("gbk: 李喆堃 did not come back from the GBK file")
        code, refused = run("export", "--surname", "张", "--format", "csv", "--encoding", "big5", "--out", str(out))
        if code != 2 or refused.get("code") != "badInput":
            faults.append(f"--encoding big5: exit {code}, {refused}")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
