#!/usr/bin/env python3
"""Every command's --json answers against its schema in schemas/ (JSON Schema 2020-12).

For each command one real success and one failure are run against a fresh data folder; every
answer must be valid UTF-8 JSON, one object with "ok", valid against schemas/<command>.json, and
keep the contract's form: English camelCase keys, no line breaks in a text, no blanks at its ends.
A command without a schema fails. Usage: json_contract_test.py NAVRELO SCHEMA_DIR
"""
import http.server
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import threading

import jsonschema

try:  # jsonschema >= 4.18 resolves references through `referencing`; Debian 12 has 4.10
    from referencing import Registry, Resource
except ImportError:
    Registry = Resource = None

NAVRELO, SCHEMAS = sys.argv[1], pathlib.Path(sys.argv[2])
KEY = re.compile(r"^[a-z][a-zA-Z0-9]*$")

# command -> (success arguments, failure arguments, exit code of the failure)
CASES = {
    "almanac": (["almanac", "2026-12"], ["almanac", "2026-13"], 2),
    "animals": (["animals"], ["animals", "x"], 2),
    "bazi": (["bazi", "2016-02-04 18"], ["bazi", "2016-02-30 18"], 2),
    "calendar": (["calendar", "2016-02-04 18:00"], ["calendar", "1900-06-15 10:00"], 2),
    "card": (["card", "2026-12-13 01:25:30"], ["card", "2026-12-13 25:00"], 2),
    "chars": (["chars", "张三丰"], ["chars", "abc"], 2),
    "chart-text": (["chart-text", "2014", "01", "05", "08"], ["chart-text", "2014", "13", "05", "08"], 2),
    "completion": (["completion", "bash"], ["completion", "tcsh"], 2),
    "combine": (["combine", "--surname", "李", "子涵"], ["combine", "--surname", "李"], 2),
    "dict": (["dict", "张"], ["dict", "ab"], 2),
    "english": (["english", "--given", "伟", "--sex", "男"], ["english", "--given", "伟", "--sex", "x"], 2),
    "export": (["export", "--surname", "张", "--format", "csv", "--out", "{tmp}/names.csv"],
               ["export", "--surname", "张", "--format", "xls", "--out", "{tmp}/x"], 2),
    "favourites": (["favourites", "list"], ["favourites", "remove", "没有这一条"], 2),
    "festivals": (["festivals", "2026"], ["festivals", "1800"], 2),
    "filter": (["filter", "super", "--surname", "张", "--min", "0"], ["filter", "super"], 2),
    "fingerprint": (["fingerprint", "xxoox", "--offline"], ["fingerprint", "xx"], 2),
    "gender": (["gender", "--age", "21", "--want", "男"], ["gender", "--age", "99", "--want", "男"], 2),
    "generate": (["generate", "--surname", "张", "--gender", "男", "--length", "三字", "--attempts", "300", "--seed", "7"],
                 ["generate", "--mode", "随便"], 2),
    "horoscope": (["horoscope", "Leo", "--period", "week"], ["horoscope", "Dragon"], 2),
    "init": (["init"], ["init", "x"], 2),
    "lookup": (["lookup", "张", "--out", "{tmp}/page.htm"], ["lookup", "abc"], 2),
    "nickname": (["nickname", "--pattern", "小A", "--surname", "张", "--count", "5", "--seed", "7"],
                 ["nickname", "--pattern", "X"], 2),
    "number": (["number", "13912345678", "--offline"], ["number", "12ab"], 2),
    "origin": (["origin", "李"], ["origin", "abc"], 2),
    "pair": (["pair", "zodiac", "鼠", "牛", "--offline"], ["pair", "zodiac", "鼠", "龟"], 2),
    "poems": (["poems", "poem", "李白", "静夜思"], ["poems", "dynasty", "没有这朝"], 2),
    "poetry": (["poetry", "--surname", "张", "--chars", "生如夏花"], ["poetry", "--surname", "张"], 2),
    "profile": (["profile", "show"], ["profile", "save", "没有这项=1"], 2),
    "quality": (["quality", "张子涵"], ["quality", "abc"], 2),
    "report": (["report", "张子涵"], ["report", "张"], 2),
    "score": (["score", "张三丰"], ["score", "x"], 2),
    "terms": (["terms", "2016"], ["terms", "1700"], 2),
    "termlist": (["termlist", "2026"], ["termlist", "x"], 2),
    "version": (["version"], ["version", "x"], 2),
    "worldclock": (["worldclock", "2026-07-15 12:00:00"], ["worldclock", "2026-02-30 12:00:00"], 2),
    "ziwei": (["ziwei", "1990-06-15 10:30", "--sex", "男"], ["ziwei", "1990-06-15 10:30", "--sex", "x"], 2),
    "zodiac": (["zodiac", "06-21"], ["zodiac", "13-01"], 2),
}
WITHOUT_DESKTOP = set()
# Answers that are not one command's: the help object and a batch of names.
EXTRA = [
    ("help", [], 0), ("help", ["help", "score"], 0), ("help", ["score", "--help"], 0),
    ("help", ["help", "nosuch"], 2),
    ("score", ["score", "张三丰", "李四光"], 0), ("score", ["score", "张三丰", "x"], 1),
    ("chars", ["chars", "张", "abc"], 1), ("quality", ["quality", "张子涵", "李"], 1),
    ("report", ["report", "张子涵", "王"], 1),
]


class Horoscope(http.server.BaseHTTPRequestHandler):
    def answer(self):
        body = "<dt><span>狮子座本周</span></div></div>".encode("gbk")
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=gbk")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    do_GET = do_POST = answer

    def log_message(self, *args):
        pass


def form_faults(value, where="$", line=False):
    """Breaches of the contract's form that a schema does not state. A text is trimmed; a line
    in a list of lines may keep its indent."""
    faults = []
    if isinstance(value, dict):
        for k, v in value.items():
            if not KEY.match(k):
                faults.append(f"{where}: key {k!r} is not English camelCase")
            faults += form_faults(v, f"{where}.{k}")
    elif isinstance(value, list):
        for i, v in enumerate(value):
            faults += form_faults(v, f"{where}[{i}]", line=True)
    elif isinstance(value, str):
        if "\r" in value or "\n" in value:
            faults.append(f"{where}: a line break inside a text (give lines as an array)")
        if value != value.rstrip(" \t") or (not line and value != value.lstrip(" \t")):
            faults.append(f"{where}: blanks at the ends of {value!r}")
    return faults


def main():
    schemas = {p.stem: json.loads(p.read_text(encoding="utf-8")) for p in SCHEMAS.glob("*.json")}
    if Registry is not None:
        registry = Registry().with_resources(
            [(s["$id"], Resource.from_contents(s)) for s in schemas.values()])

        def validator(schema):
            return jsonschema.Draft202012Validator(schema, registry=registry)
    else:
        store = {s["$id"]: s for s in schemas.values()}

        def validator(schema):
            resolver = jsonschema.RefResolver.from_schema(schema, store=store)
            return jsonschema.Draft202012Validator(schema, resolver=resolver)
    for s in schemas.values():
        jsonschema.Draft202012Validator.check_schema(s)

    listed = subprocess.run([NAVRELO, "--json"], capture_output=True, check=False)
    commands = [c["name"] for c in json.loads(listed.stdout)["commands"]]
    failures = []
    for c in commands:
        if c not in schemas:
            failures.append(f"{c}: no schema (schemas/{c}.json)")
        if c not in CASES:
            failures.append(f"{c}: no case in this test")

    if not pathlib.Path(NAVRELO).with_name("navrelo-desktop").exists():
        # A build without the desktop program: worldclock can only fail, for the environment.
        print("no navrelo-desktop beside navrelo: worldclock is checked as a failure only")
        CASES["worldclock"] = CASES["worldclock"][:2] + (1,)
        WITHOUT_DESKTOP.add("worldclock")

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Horoscope)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    with tempfile.TemporaryDirectory() as tmp:
        data = pathlib.Path(tmp, "root", "vaviza", "data")
        data.mkdir(parents=True)
        host = f"http://127.0.0.1:{server.server_address[1]}"
        (data / "services.ini").write_text(f"[服务]\nhoroscope={host}\n", encoding="gbk")
        env = dict(os.environ, NAVRELO_DATA_ROOT=str(pathlib.Path(tmp, "root")))

        def run(schema, args, want):
            args = [a.replace("{tmp}", tmp) for a in args]
            r = subprocess.run([NAVRELO, *args, "--json"], capture_output=True, env=env, timeout=120, check=False)
            what = f"{' '.join(args) or '(no command)'} --json"
            if r.returncode != want:
                failures.append(f"{what}: exit {r.returncode}, expected {want}; stderr {r.stderr.decode(errors='replace')}")
            try:
                doc = json.loads(r.stdout.decode("utf-8"))
            except (UnicodeDecodeError, json.JSONDecodeError) as e:
                failures.append(f"{what}: not one UTF-8 JSON document ({e}): {r.stdout[:300]!r}")
                return
            if not isinstance(doc, dict) or doc.get("ok") is not (want == 0):
                failures.append(f"{what}: \"ok\" is not {str(want == 0).lower()}")
            if schema not in schemas:
                return
            v = validator(schemas[schema])
            for e in v.iter_errors(doc):
                failures.append(f"{what}: {e.json_path}: {e.message[:300]}")
            failures.extend(f"{what}: {f}" for f in form_faults(doc))

        run("init", ["init"], 0)  # the data folder first, then names to list, export and keep
        run("favourites", ["favourites", "add", "张子涵"], 0)
        for c in commands:
            if c in CASES:
                good, bad, code = CASES[c]
                run(c, good, 1 if c in WITHOUT_DESKTOP else 0)
                run(c, bad, code)
        for schema, args, code in EXTRA:
            run(schema, args, code)
    server.shutdown()

    for f in failures:
        print(f)
    print(f"{len(commands)} commands, {len(failures)} faults")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
