#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the character tables from Unihan and OpenCC.

Outputs (into --out):
  chartables.h / chartables.cpp  the O(1) lookup tables compiled into the core library
  chars.tsv                      one row per character, the source of the dictionary table
  syllables.tsv                  the toneless syllables the tables index (id, text, initial, final)

Rules (the why is in the comments next to each step):
  plain stroke count   Unihan kTotalStrokes (first value: the mainland form).
  traditional form     first candidate of OpenCC's single-character simplified->traditional
                       dictionary; a character without an entry is its own traditional form.
  Kangxi (naming) count
                       strokes of the full form of the Kangxi radical of the traditional form
                       plus its residual strokes (kRSKangXi, the dictionary's own count, else
                       kRSUnicode). Counting the full radical is the naming convention: a side
                       form like 氵 counts as 水 (4), 扌 as 手 (4), 阝 as 阜 (8) or 邑 (7).
                       Never below the traditional form's own kTotalStrokes: the dictionary's
                       residual sometimes undercounts a component (紫 is 120.5 though 此 has 6
                       strokes), and no naming reference counts a character below its written
                       strokes. Only the exceptions file may go lower (龜 16).
  readings             kMandarin, then kHanyuPinlu by frequency, kXHC1983, kTGHZ2013,
                       kHanyuPinyin; a toneless (neutral) reading never comes first when a
                       toned one exists, since names are never read in the neutral tone.
  element              1. the exceptions file; 2. an element radical of the character or of
                       its traditional form (水 氵 冫 雨 -> 水, 木 -> 木, 火 灬 -> 火, 土 -> 土,
                       金 钅 -> 金); 3. the initial of the first reading by the five sounds:
                       b p m f -> 水, d t n l -> 火, g k h -> 木, j q x z c s zh ch sh r -> 金,
                       zero initial, y, w -> 土. A character without a reading has no element.
  table level         the 2013 general standard character table (kTGH "2013:n"): n <= 3500
                       level 1, <= 6500 level 2, else level 3; 0 when the character is not in it.
  frequency           Unihan kFrequency (1 most frequent .. 5), 0 when absent.
  syllable and tone   of the first reading: tone 1-4 from the mark, 5 without one; the toneless
                       syllable (u-umlaut as v) is an index into syllables.tsv (from 1).
Every step is deterministic: rows are ordered GB2312 first (in code order), then by code point.
"""
import argparse
import bz2
import glob
import io
import os
import subprocess
import sys
import tempfile
import unicodedata
import zipfile

FIELDS = {
    "kTotalStrokes", "kRSUnicode", "kRSKangXi", "kMandarin", "kHanyuPinlu", "kHanyuPinyin",
    "kXHC1983", "kTGHZ2013", "kDefinition", "kGB0", "kTGH", "kFrequency",
}


def radical_strokes(n):
    """Strokes of the full form of Kangxi radical n (the radicals are ordered by strokes)."""
    bounds = [(6, 1), (29, 2), (60, 3), (94, 4), (117, 5), (146, 6), (166, 7), (175, 8),
              (184, 9), (194, 10), (200, 11), (204, 12), (208, 13), (210, 14), (211, 15),
              (213, 16), (214, 17)]
    for last, strokes in bounds:
        if n <= last:
            return strokes
    return 0


ELEMENT_RADICALS = {85: "水", 15: "水", 173: "水", 75: "木", 86: "火", 32: "土", 167: "金"}
ELEMENTS = ["", "金", "木", "水", "火", "土"]  # index stored in the tables


def read_unihan(unihan_dir):
    """Yields (codepoint, field, value) for the fields we use, from .txt, .txt.bz2 or a zip."""
    def lines_of(stream):
        for raw in io.TextIOWrapper(stream, encoding="utf-8"):
            if not raw.startswith("U+"):
                continue
            parts = raw.rstrip("\n").split("\t", 2)
            if len(parts) == 3 and parts[1] in FIELDS:
                yield int(parts[0][2:], 16), parts[1], parts[2]

    names = sorted(glob.glob(os.path.join(unihan_dir, "Unihan_*.txt.bz2")))
    if names:
        for n in names:
            if "DictionaryIndices" in n:
                continue
            with bz2.open(n, "rb") as f:
                yield from lines_of(f)
        return
    names = sorted(glob.glob(os.path.join(unihan_dir, "Unihan_*.txt")))
    if names:
        for n in names:
            if "DictionaryIndices" in n:
                continue
            with open(n, "rb") as f:
                yield from lines_of(f)
        return
    zp = os.path.join(unihan_dir, "Unihan.zip")
    if os.path.exists(zp):
        with zipfile.ZipFile(zp) as z:
            for n in sorted(z.namelist()):
                if "DictionaryIndices" in n:
                    continue
                with z.open(n) as f:
                    yield from lines_of(f)
        return
    sys.exit(f"gen_chartables: no Unihan data in {unihan_dir}")


def read_opencc(opencc_dir, opencc_dict, name, tmp_dir):
    """Single-character dictionary of OpenCC: {char: [candidates...]}."""
    src = os.path.join(opencc_dir, name + ".txt")
    if not os.path.exists(src):
        ocd = os.path.join(opencc_dir, name + ".ocd2")
        src = os.path.join(tmp_dir, name + ".txt")
        subprocess.run([opencc_dict, "-i", ocd, "-o", src, "-f", "ocd2", "-t", "text"],
                       check=True)
    out = {}
    with open(src, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) != 2 or len(parts[0]) != 1:
                continue
            cands = [c for c in parts[1].split(" ") if len(c) == 1]
            if cands:
                out[parts[0]] = cands
    return out


def read_tsv(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            rows.append(line.split("\t"))
    return rows


TONE_MARKS = {"\u0304", "\u0301", "\u030c", "\u0300"}


def has_tone(r):
    return any(c in TONE_MARKS for c in unicodedata.normalize("NFD", r))


def toneless(r):
    s = "".join(c for c in unicodedata.normalize("NFD", r) if c not in TONE_MARKS)
    return unicodedata.normalize("NFC", s)


TONE_OF_MARK = {"\u0304": 1, "\u0301": 2, "\u030c": 3, "\u0300": 4}
INITIALS = ("zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h", "j", "q", "x",
            "z", "c", "s", "r", "y", "w")


def syllable_and_tone(r):
    """'lǜ' -> ('lv', 4); a reading without a mark is the neutral tone 5."""
    tone = 5
    out = []
    for c in unicodedata.normalize("NFD", r.lower()):
        if c in TONE_OF_MARK:
            tone = TONE_OF_MARK[c]
        elif c == "\u0308":
            out[-1] = "v"
        elif c.isascii() and c.isalpha():
            out.append(c)
    return "".join(out), tone


def split_syllable(s):
    for ini in INITIALS:
        if s.startswith(ini) and len(s) > len(ini):
            return ini, s[len(ini):]
    return "", s


def level_of(value):
    """kTGH '2013:2434' -> 1; 0 without a value."""
    if not value:
        return 0
    n = int(value.split(" ")[0].partition(":")[2])
    return 1 if n <= 3500 else 2 if n <= 6500 else 3


def element_of_initial(reading):
    s = toneless(reading)
    if not s:
        return ""
    for ini in ("zh", "ch", "sh"):
        if s.startswith(ini):
            return "金"
    c = s[0]
    if c in "bpmf":
        return "水"
    if c in "dtnl":
        return "火"
    if c in "gkh":
        return "木"
    if c in "jqxzcsr":
        return "金"
    return "土"


def parse_rs(value):
    """'85.3' or "85'.3" -> (85, 3); first value only."""
    first = value.split(" ")[0]
    rad, _, res = first.partition(".")
    rad = rad.rstrip("'").rstrip("'")
    try:
        return int(rad), int(res)
    except ValueError:
        return None


def c_string(s):
    out = []
    for b in s.encode("utf-8"):
        if 32 <= b < 127 and b not in (34, 92, 63):
            out.append(chr(b))
        else:
            out.append("\\%03o" % b)
    return '"' + "".join(out) + '"'


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--unihan", required=True)
    ap.add_argument("--opencc-dir", required=True)
    ap.add_argument("--opencc-dict", default="opencc_dict")
    ap.add_argument("--data", required=True, help="the data/ folder with the exception files")
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)

    info = {}
    for cp, field, value in read_unihan(a.unihan):
        info.setdefault(cp, {})[field] = value
    with tempfile.TemporaryDirectory() as tmp:
        st = read_opencc(a.opencc_dir, a.opencc_dict, "STCharacters", tmp)
        ts = read_opencc(a.opencc_dir, a.opencc_dict, "TSCharacters", tmp)

    radical_char = {}
    with open(os.path.join(a.unihan, "CJKRadicals.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            num, _, uni = [x.strip() for x in line.split(";")]
            if not num.endswith("'"):
                radical_char[int(num)] = chr(int(uni, 16))

    kx_exc = {r[0]: int(r[1]) for r in read_tsv(os.path.join(a.data, "kangxi_exceptions.tsv"))}
    el_exc = {r[0]: r[1] for r in read_tsv(os.path.join(a.data, "element_exceptions.tsv"))}
    rd_exc = {r[0]: r[1].split(",") for r in read_tsv(os.path.join(a.data, "reading_exceptions.tsv"))}
    surnames = read_tsv(os.path.join(a.data, "surname_readings.tsv"))
    sancai = read_tsv(os.path.join(a.data, "sancai.tsv"))
    if len(sancai) != 125:
        sys.exit("gen_chartables: sancai.tsv must have 125 rows")

    el_file_count = len(el_exc)
    kx_file_count = len(kx_exc)
    # A character's traditional form shares its fixed element (张 and 張 are one character).
    for ch, el in list(el_exc.items()):
        t = st.get(ch, [ch])[0]
        el_exc.setdefault(t, el)

    # Coverage: the whole basic CJK block, GB2312, traditional forms, exception characters.
    chars = set()
    for cp, d in info.items():
        if "kGB0" in d or (0x4E00 <= cp <= 0x9FFF and "kTotalStrokes" in d):
            chars.add(cp)
    for cp in list(chars):
        for t in st.get(chr(cp), []):
            chars.add(ord(t))
    for ch in list(kx_exc) + list(el_exc) + list(rd_exc):
        chars.add(ord(ch))
    for row in surnames:
        for ch in row[0]:
            chars.add(ord(ch))

    def gb_key(cp):
        g = info.get(cp, {}).get("kGB0")
        return (0, int(g), cp) if g else (1, 0, cp)

    order = sorted(chars, key=gb_key)

    def plain(cp):
        v = info.get(cp, {}).get("kTotalStrokes")
        return int(v.split(" ")[0]) if v else 0

    def rs_of(cp, prefer_kangxi):
        d = info.get(cp, {})
        for key in (("kRSKangXi", "kRSUnicode") if prefer_kangxi else ("kRSUnicode",)):
            if key in d:
                r = parse_rs(d[key])
                if r:
                    return r
        return None

    def traditional(ch):
        c = st.get(ch)
        return c[0] if c else ch

    def simplified(ch):
        c = ts.get(ch)
        return c[0] if c else ch

    def readings(cp):
        ch = chr(cp)
        d = info.get(cp, {})
        out = []

        def add(r):
            r = r.strip()
            if r and r not in out:
                out.append(r)

        for r in d.get("kMandarin", "").split():
            add(r)
        pinlu = []
        for item in d.get("kHanyuPinlu", "").split():
            r, _, n = item.partition("(")
            pinlu.append((-int(n.rstrip(")") or 0), r))
        for _, r in sorted(pinlu, key=lambda x: x[0]):
            add(r)
        for key in ("kXHC1983", "kTGHZ2013", "kHanyuPinyin"):
            for item in d.get(key, "").split():
                for r in item.partition(":")[2].split(","):
                    add(r)
        if any(has_tone(r) for r in out):
            out = [r for r in out if has_tone(r)] + [r for r in out if not has_tone(r)]
        if ch in rd_exc:
            first = [r for r in rd_exc[ch] if r]
            out = first + [r for r in out if r not in first]
        return out

    rows = []
    stats = {"kangxi_rule": 0, "kangxi_exc": 0, "element_exc": 0}
    for cp in order:
        ch = chr(cp)
        trad = traditional(ch)
        rs = rs_of(ord(trad), True)
        if rs:
            kx = radical_strokes(rs[0]) + rs[1]
        else:
            kx = plain(ord(trad))
        kx = max(kx, plain(ord(trad)))  # see the module comment: a residual may undercount
        if ch in kx_exc:
            kx = kx_exc[ch]
            stats["kangxi_exc"] += 1
        rd = readings(cp)
        if ch in el_exc:
            el = el_exc[ch]
            stats["element_exc"] += 1
        elif not rd:
            el = ""
        else:
            el = ""
            for c in (cp, ord(trad)):
                r = rs_of(c, False)
                if r and r[0] in ELEMENT_RADICALS:
                    el = ELEMENT_RADICALS[r[0]]
                    break
            if not el:
                el = element_of_initial(rd[0])
        own_rs = rs_of(cp, False)
        rows.append({
            "cp": cp, "char": ch, "plain": plain(cp), "kangxi": kx, "readings": rd,
            "element": el, "trad": trad, "simp": simplified(ch),
            "radical": radical_char.get(own_rs[0], "") if own_rs else "",
            "gloss": info.get(cp, {}).get("kDefinition", "").replace("\t", " "),
            "gb": 1 if "kGB0" in info.get(cp, {}) else 0,
            "level": level_of(info.get(cp, {}).get("kTGH")),
            "freq": int(info.get(cp, {}).get("kFrequency", "0").split(" ")[0]),
        })

    # Syllable inventory: every reading of the rows and the surname readings, toneless.
    syl_set = set()
    for r in rows:
        for rd_ in r["readings"]:
            syl_set.add(syllable_and_tone(rd_)[0])
    for s_row in surnames:
        for rd_ in s_row[1].split(" "):
            syl_set.add(syllable_and_tone(rd_)[0])
    syl_set.discard("")
    syl_list = sorted(syl_set)
    syl_id = {x: i + 1 for i, x in enumerate(syl_list)}
    ini_list = [""] + sorted(set(split_syllable(x)[0] for x in syl_list) - {""})
    fin_list = sorted(set(split_syllable(x)[1] for x in syl_list))
    with open(os.path.join(a.out, "syllables.tsv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("id\tsyllable\tinitial\tfinal\n")
        for x in syl_list:
            ini, fin = split_syllable(x)
            f.write("%d\t%s\t%s\t%s\n" % (syl_id[x], x, ini, fin))

    def syl_tone(reading):
        x, t = syllable_and_tone(reading)
        return (syl_id.get(x, 0), t if x else 0)

    # chars.tsv: the dictionary table's rows, in this order (id = line number, from 1).
    with open(os.path.join(a.out, "chars.tsv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("id\tchar\tplain\tkangxi\treadings\telement\ttraditional\tsimplified\tradical\tgloss\tgb2312\n")
        for i, r in enumerate(rows, 1):
            f.write("\t".join([str(i), r["char"], str(r["plain"]), str(r["kangxi"]),
                               ",".join(r["readings"]), r["element"], r["trad"], r["simp"],
                               r["radical"], r["gloss"], str(r["gb"])]) + "\n")

    # C++ tables: rows, a text of readings, and a two-level page index cp -> row + 1.
    reading_text = bytearray()
    crow = []
    for r in rows:
        joined = ",".join(r["readings"]).encode("utf-8")
        first = r["readings"][0].encode("utf-8") if r["readings"] else b""
        off = len(reading_text)
        reading_text += joined
        sy, tn = syl_tone(r["readings"][0]) if r["readings"] else (0, 0)
        crow.append("{0x%X,0x%X,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d}" % (
            r["cp"], ord(r["trad"]) if r["trad"] != r["char"] else 0, off, len(joined),
            len(first), r["kangxi"], r["plain"], ELEMENTS.index(r["element"]),
            r["level"], r["freq"], sy, tn))
    max_cp = max(r["cp"] for r in rows)
    npages = (max_cp >> 8) + 1
    page_of = [0] * npages
    pages = [[0] * 256]
    for i, r in enumerate(rows):
        p = r["cp"] >> 8
        if page_of[p] == 0:
            pages.append([0] * 256)
            page_of[p] = len(pages) - 1
        pages[page_of[p]][r["cp"] & 0xFF] = i + 1
    if len(rows) >= 65535:
        sys.exit("gen_chartables: too many rows for 16-bit indices")

    # Fallback readings (toneless) for every other Unihan character with a Mandarin reading,
    # so that a name written with a rare character still reads.
    in_table = set(r["cp"] for r in rows)
    fb = []
    for cp in sorted(info):
        if cp in in_table:
            continue
        rd = readings(cp)
        if rd:
            fb.append((cp, toneless(rd[0])))
    fb_text = bytearray()
    fb_off = [0]
    for _, r in fb:
        fb_text += r.encode("utf-8")
        fb_off.append(len(fb_text))
    fb_npages = (max(cp for cp, _ in fb) >> 8) + 1 if fb else 1
    fb_page_of = [0] * fb_npages
    fb_pages = [[0] * 256]
    for i, (cp, _) in enumerate(fb):
        p = cp >> 8
        if fb_page_of[p] == 0:
            fb_pages.append([0] * 256)
            fb_page_of[p] = len(fb_pages) - 1
        fb_pages[fb_page_of[p]][cp & 0xFF] = i + 1
    if len(fb) >= 65535:
        sys.exit("gen_chartables: too many fallback readings for 16-bit indices")

    surname_rows = [(s[0], s[1]) for s in surnames]
    surname_rows.sort(key=lambda x: x[0])
    el_index = {"木": 0, "火": 1, "土": 2, "金": 3, "水": 4}
    verdict_code = {"吉": 1, "平": 2, "凶": 3}
    sc = [0] * 125
    for key, verdict in sancai:
        i = el_index[key[0]] * 25 + el_index[key[1]] * 5 + el_index[key[2]]
        sc[i] = verdict_code[verdict]

    with open(os.path.join(a.out, "chartables.h"), "w", encoding="utf-8", newline="\n") as f:
        f.write("""// Generated by data/gen_chartables.py; do not edit.
#pragma once
#include <cstdint>

namespace navrelo::numerology::gen {

struct CharRow {
  char32_t cp;
  char32_t trad;      // 0: the character is its own traditional form
  uint32_t readOff;   // readings joined by ',' in kReadingText
  uint16_t readLen;
  uint8_t firstLen;   // bytes of the first reading
  uint8_t kangxi;
  uint8_t plain;
  uint8_t element;    // 0 none, 1 金 2 木 3 水 4 火 5 土
  uint8_t level;      // 2013 general standard table: 1-3, 0 not in the table
  uint8_t frequency;  // Unihan kFrequency: 1 most frequent .. 5, 0 unknown
  uint16_t syllable;  // first reading, toneless: index into kSyllables (from 1), 0 none
  uint8_t tone;       // first reading: 1-4, 5 neutral, 0 none
};

struct SurnameReading {
  const char* surname;  // one or two characters
  const char* reading;  // syllables separated by one space
  uint16_t syllable[2]; // per character, as CharRow::syllable
  uint8_t tone[2];
};

// Toneless syllables (v for u-umlaut), their initial ("" for none) and final as indices.
struct Syllable {
  const char* text;
  uint8_t initial;  // index into kInitials; 0 = no initial
  uint8_t final;    // index into kFinals
};

extern const CharRow kRows[];
extern const uint32_t kRowCount;
extern const char kReadingText[];
extern const uint16_t kPageOf[];
extern const uint32_t kPageCount;
extern const uint16_t kPages[][256];
extern const SurnameReading kSurnames[];
extern const uint32_t kSurnameCount;
extern const Syllable kSyllables[];  // [0] is the empty syllable
extern const uint32_t kSyllableCount;
extern const char* const kInitials[];
extern const uint32_t kInitialCount;
extern const char* const kFinals[];
extern const uint32_t kFinalCount;
// Toneless readings of the characters outside kRows: index i (1-based, from the pages) reads
// kFallbackText[kFallbackOff[i-1] .. kFallbackOff[i]).
extern const uint16_t kFallbackPageOf[];
extern const uint32_t kFallbackPageCount;
extern const uint16_t kFallbackPages[][256];
extern const uint32_t kFallbackOff[];
extern const char kFallbackText[];
// Verdict per three-talent key (木 0 火 1 土 2 金 3 水 4; index 25*t + 5*r + d): 1 吉 2 平 3 凶.
extern const uint8_t kSancai[125];

}  // namespace navrelo::numerology::gen
""")
    with open(os.path.join(a.out, "chartables.cpp"), "w", encoding="utf-8", newline="\n") as f:
        f.write("// Generated by data/gen_chartables.py; do not edit.\n#include \"chartables.h\"\n\n")
        f.write("namespace navrelo::numerology::gen {\n\n")
        f.write("const CharRow kRows[] = {\n")
        for i in range(0, len(crow), 4):
            f.write("  " + ",".join(crow[i:i + 4]) + ",\n")
        f.write("};\nconst uint32_t kRowCount = %d;\n\n" % len(rows))
        f.write("const char kReadingText[] =\n")
        text = reading_text.decode("utf-8")
        for i in range(0, len(text), 60):
            f.write("  " + c_string(text[i:i + 60]) + "\n")
        f.write(";\n\n")
        f.write("const uint16_t kPageOf[] = {\n")
        for i in range(0, npages, 32):
            f.write("  " + ",".join(str(x) for x in page_of[i:i + 32]) + ",\n")
        f.write("};\nconst uint32_t kPageCount = %d;\n\n" % npages)
        f.write("const uint16_t kPages[][256] = {\n")
        for p in pages:
            f.write("  {" + ",".join(str(x) for x in p) + "},\n")
        f.write("};\n\n")
        f.write("const SurnameReading kSurnames[] = {\n")
        for s, rd in surname_rows:
            st_ = [syl_tone(x) for x in rd.split(" ")] + [(0, 0), (0, 0)]
            f.write("  {%s, %s, {%d,%d}, {%d,%d}},\n" % (c_string(s), c_string(rd), st_[0][0], st_[1][0],
                                                       st_[0][1], st_[1][1]))
        f.write("};\nconst uint32_t kSurnameCount = %d;\n\n" % len(surname_rows))
        f.write("const Syllable kSyllables[] = {\n  {\"\", 0, 0},\n")
        for x in syl_list:
            ini, fin = split_syllable(x)
            f.write("  {%s, %d, %d},\n" % (c_string(x), ini_list.index(ini), fin_list.index(fin)))
        f.write("};\nconst uint32_t kSyllableCount = %d;\n" % (len(syl_list) + 1))
        f.write("const char* const kInitials[] = {%s};\nconst uint32_t kInitialCount = %d;\n" % (
            ",".join(c_string(x) for x in ini_list), len(ini_list)))
        f.write("const char* const kFinals[] = {%s};\nconst uint32_t kFinalCount = %d;\n\n" % (
            ",".join(c_string(x) for x in fin_list), len(fin_list)))
        f.write("const uint16_t kFallbackPageOf[] = {\n")
        for i in range(0, fb_npages, 32):
            f.write("  " + ",".join(str(x) for x in fb_page_of[i:i + 32]) + ",\n")
        f.write("};\nconst uint32_t kFallbackPageCount = %d;\n\n" % fb_npages)
        f.write("const uint16_t kFallbackPages[][256] = {\n")
        for p in fb_pages:
            f.write("  {" + ",".join(str(x) for x in p) + "},\n")
        f.write("};\n\n")
        f.write("const uint32_t kFallbackOff[] = {\n")
        for i in range(0, len(fb_off), 16):
            f.write("  " + ",".join(str(x) for x in fb_off[i:i + 16]) + ",\n")
        f.write("};\n\nconst char kFallbackText[] =\n")
        t = fb_text.decode("utf-8")
        for i in range(0, len(t), 80):
            f.write("  " + c_string(t[i:i + 80]) + "\n")
        f.write(";\n\n")
        f.write("const uint8_t kSancai[125] = {" + ",".join(str(x) for x in sc) + "};\n\n")
        f.write("}  // namespace navrelo::numerology::gen\n")

    print("gen_chartables: %d characters, %d Kangxi exceptions, %d element exceptions "
          "(%d characters with their traditional forms), "
          "%d reading exceptions, %d surname readings, %d fallback readings" % (
              len(rows), kx_file_count, el_file_count, stats["element_exc"], len(rd_exc), len(surnames), len(fb)))


if __name__ == "__main__":
    main()
