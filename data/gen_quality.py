#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the name-quality tables: the homophone lexicon and the character meanings.

Inputs: syllables.tsv and chars.tsv (from gen_chartables.py), the phrase lexicon of the npm
package @pinyin-pro/data (json/modern.json: word -> [tone-marked reading, frequency]), our own
data/unwanted_words.tsv, data/character_facts.tsv and data/character_meanings.tsv, and for the meaning coverage the name pools,
the surname readings and the carried database (姓氏起源, 诗词).

Lexicon: every word of 2 to 4 Chinese characters whose reading has one known syllable per
character, keyed by its toneless syllables (10 bits each, the length above them), rows sorted
by key and then by falling frequency. Unfortunate words get their reading from the lexicon:
the whole word when it is there, else the longest lexicon words from the left, else each
character's first reading; they are rows of the same table with a flag.

Meanings: every character of the pools, of the surnames and the 2,500 most frequent characters
of the poem lines must have a row; each text must be one line of 1 to 40 characters, encodable
in GBK, without tabs or markup. A failure names the characters and stops the build; with
--relaxed-coverage a missing row is only listed (the other checks still fail).

Given names: data/given_names.tsv, the reviewed two-character given names that generation with
quality on draws whole, each with its lean; every character must be a pool character with a fact
row, in its standard form and fit for a name. A bad row stops the build naming file and line.
"""
import argparse
import collections
import glob
import json
import os
import re
import sqlite3
import sys
import time

# The reading and string helpers are the character tables' own, so both agree on every syllable.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_chartables import TONE_OF_MARK, c_string, syllable_and_tone  # noqa: E402
MAX_TEXT = 40
TOP_POEM_CHARS = 2500


def is_han(c):
    o = ord(c)
    return 0x3400 <= o <= 0x9FFF or 0xF900 <= o <= 0xFAFF or 0x20000 <= o <= 0x3FFFF


def read_rows(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                yield line.split("\t")


def fail(msg):
    sys.exit("gen_quality: " + msg)


def numbered_rows(path):
    """(line number, columns) of the data lines: comments and blank lines skipped."""
    with open(path, encoding="utf-8-sig") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n").rstrip("\r")
            if line.strip() and not line.startswith("#"):
                yield n, line.split("\t")


# Classes of data/unwanted_words.tsv, numbered as quality::WordClass: the first four are heard in
# a name that only sounds like the word, the others only when the name's characters are the word.
CLASS_NAMES = ["粗俗", "身体", "疾病死亡", "负面", "品牌", "称谓职务", "物品", "名人"]
WORD_CLASSES = {k: i + 1 for i, k in enumerate(CLASS_NAMES)}


def read_words(path):
    """(word, class, file:line) of the unwanted words after the header 词<TAB>类别; a fault stops
    the build naming the file, the line and the row."""
    rows = list(numbered_rows(path))
    name = os.path.basename(path)
    if not rows or rows[0][1] != ["词", "类别"]:
        fail("%s:%d: the first row must be the header 词<TAB>类别" % (name, rows[0][0] if rows else 1))
    seen = set()
    out = []
    for n, row in rows[1:]:
        where = "%s:%d" % (name, n)
        word = row[0].strip()
        if len(row) != 2 or row[1] not in WORD_CLASSES:
            fail("%s: “%s” needs one class of %s" % (where, "\t".join(row), " ".join(CLASS_NAMES)))
        if not word or not all(is_han(c) for c in word) or len(word) > 4:
            fail("%s: “%s” is not a word of 1 to 4 Chinese characters" % (where, word))
        if word in seen:
            fail("%s: “%s” is listed twice" % (where, word))
        seen.add(word)
        out.append((word, row[1], where))
    return out

LEANS = {"中": 0, "男": 1, "女": 2}
# Words at least this frequent in the lexicon are everyday words (有时 明天 知晓 风雨 光明); the
# literary words that make names (沧海 风云 春风 清泉 云海) lie below it.
EVERYDAY_FREQUENCY = 5e-10
RECOGNITION = {"": 0, "常见": 1, "少见": 2, "生僻": 3}


def suitability_of(connotation):
    """The 寓意 text's marker: 3 never in a name (不宜入名, 起名不用/不取, 作名不雅/不吉, 不作人名); 2 作名宜慎 (宜慎, 慎用, 需谨慎, 需慎重, 不宜为名 or a
    closing 不宜); 1 unusual in names (少用, 少见, 需慎搭, 不宜单用, 不宜单独入名); 0 none."""
    if any(m in connotation for m in ("不宜入名", "不用", "不取", "不雅", "不作", "不吉", "不祥")):
        return 3
    if any(m in connotation for m in ("宜慎", "慎用", "需谨慎", "需慎重", "不宜为名", "不宜作名")) or \
            connotation.endswith("不宜"):
        return 2
    if any(m in connotation for m in ("少用", "少见", "需慎搭", "不宜单用", "不宜单独")):
        return 1
    return 0

def load_facts(path, required, relaxed):
    """Rows of the character facts, checked: a bad row names its file and line and stops."""
    rows = {}
    bad = []
    header_seen = False
    for n, cols in numbered_rows(path):
        where = "%s:%d" % (os.path.basename(path), n)
        if not header_seen:
            header_seen = True
            if cols[:2] == ["字", "性别"]:
                continue
        cols = cols + [""] * (5 - len(cols))
        if len(cols) > 5:
            bad.append("%s 多于五栏" % where)
            continue
        ch, lean, recog, std, favoured = (c.strip() for c in cols)
        if favoured not in ("", "常用"):
            bad.append("%s “%s”的名字栏“%s”应为空或常用" % (where, ch, favoured))
        if len(ch) != 1 or not is_han(ch):
            bad.append("%s “%s”不是一个汉字" % (where, ch))
            continue
        if ch in rows:
            bad.append("%s “%s”重复" % (where, ch))
        if lean not in LEANS:
            bad.append("%s “%s”的性别“%s”应为男、女或中" % (where, ch, lean))
        if recog not in RECOGNITION:
            bad.append("%s “%s”的识读“%s”应为空、常见、少见或生僻" % (where, ch, recog))
        if std and (len(std) != 1 or not is_han(std) or std == ch):
            bad.append("%s “%s”的标准字“%s”应为另一个汉字" % (where, ch, std))
        rows[ch] = (LEANS.get(lean, 0), RECOGNITION.get(recog, 0), std, where, favoured == "常用")
    for ch, (_, _, std, where, _) in rows.items():
        if std and std not in rows:
            bad.append("%s “%s”的标准字“%s”没有自己的一行" % (where, ch, std))
        elif std and rows[std][2]:
            bad.append("%s “%s”的标准字“%s”本身又是异体字" % (where, ch, std))
    if bad:
        fail("字的资料有误：\n  " + "\n  ".join(bad[:50]) + ("\n  …" if len(bad) > 50 else ""))
    missing = sorted(required - set(rows))
    if missing:
        msg = "%d 个字在 %s 中没有一行：%s" % (len(missing), path, "".join(missing[:200]))
        if not relaxed:
            fail(msg)
        print("gen_quality: warning: " + msg[:400])
    return rows


def pool_characters(pools_dir):
    chars = set()
    for p in sorted(glob.glob(os.path.join(pools_dir, "*.txt"))):
        with open(p, encoding="utf-8") as f:
            chars.update(c for c in f.read() if is_han(c))
    return chars


def load_given(path, facts, meanings, pool_chars, facts_name):
    """(first, second, lean) of the reviewed given names in file order, after the header
    名<TAB>性别. Every fault is listed as file:line: reason and stops the build."""
    name = os.path.basename(path)
    rows = list(numbered_rows(path))
    bad = []
    if not rows or rows[0][1][:2] != ["名", "性别"]:
        bad.append("%s:%d: 第一行应为表头“名<TAB>性别”" % (name, rows[0][0] if rows else 1))
        rows = [(0, [])] + rows
    seen = {}
    out = []
    for n, cols in rows[1:]:
        where = "%s:%d" % (name, n)
        given = cols[0].strip()
        lean = cols[1].strip() if len(cols) > 1 else ""
        why = []
        if len(cols) != 2:
            why.append("应为“名<TAB>性别”两栏")
        if len(given) != 2 or not all(is_han(c) for c in given):
            why.append("“%s”不是两个汉字" % given)
        if lean not in LEANS:
            why.append("“%s”的性别“%s”应为男、女或中" % (given, lean))
        if given in seen:
            why.append("“%s”与第%d行重复" % (given, seen[given]))
        if not why:
            for c in dict.fromkeys(given):
                if c not in facts:
                    why.append("“%s”在 %s 中没有一行" % (c, facts_name))
                    continue
                if facts[c][2]:
                    why.append("“%s”是异体字，应写作“%s”" % (c, facts[c][2]))
                if suitability_of(meanings.get(c, ("", ""))[1]) == 3:
                    why.append("“%s”不宜入名" % c)
                if c not in pool_chars:
                    why.append("“%s”不在任何名字池中" % c)
        if why:
            bad.append("%s: %s" % (where, "；".join(why)))
            continue
        seen[given] = n
        out.append((given[0], given[1], LEANS[lean]))
    if bad:
        fail("名字表有误：\n" + "\n".join(bad[:50]) + ("\n…" if len(bad) > 50 else ""))
    return out


def fact_characters(pools_dir, database):
    """Every character a name can be drawn or picked from: the pools and all poem lines."""
    req = set()
    for p in sorted(glob.glob(os.path.join(pools_dir, "*.txt"))):
        with open(p, encoding="utf-8") as f:
            req.update(c for c in f.read() if is_han(c))
    con = sqlite3.connect("file:" + database + "?mode=ro", uri=True)
    try:
        for (t,) in con.execute("SELECT 诗句 FROM 诗词"):
            req.update(c for c in t if is_han(c))
    finally:
        con.close()
    return req


def required_characters(pools_dir, surname_tsv, database):
    req = set()
    for p in sorted(glob.glob(os.path.join(pools_dir, "*.txt"))):
        with open(p, encoding="utf-8") as f:
            req.update(c for c in f.read() if is_han(c))
    for row in read_rows(surname_tsv):
        req.update(c for c in row[0] if is_han(c))
    con = sqlite3.connect("file:" + database + "?mode=ro", uri=True)
    try:
        for (s,) in con.execute("SELECT 姓氏 FROM 姓氏起源"):
            req.update(c for c in s if is_han(c))
        # Ties are broken by first appearance in the table's order, as Counter keeps them.
        count = collections.Counter()
        for (t,) in con.execute("SELECT 诗句 FROM 诗词 ORDER BY ID"):
            count.update(c for c in t if is_han(c))
    finally:
        con.close()
    req.update(c for c, _ in count.most_common(TOP_POEM_CHARS))
    return req


MARKUP = re.compile(r"<[^>]*>|&[a-zA-Z#][a-zA-Z0-9]*;|[<>]")


def text_problem(t):
    if not t.strip():
        return "空白"
    if len(t) > MAX_TEXT:
        return "超过%d字" % MAX_TEXT
    if MARKUP.search(t):
        return "含标记"
    if any(c in t for c in "\t\r\n"):
        return "含制表符或换行"
    try:
        t.encode("gbk")
    except UnicodeEncodeError:
        return "不能用GBK编码"
    return ""


def load_meanings(path):
    rows = {}
    bad = []
    name = os.path.basename(path)
    with open(path, encoding="utf-8-sig") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n").rstrip("\r")
            if n == 1 and line.startswith("字\t"):
                continue
            if not line.strip():
                continue
            parts = line.split("\t")
            ch = parts[0].strip()
            if len(parts) != 3 or len(ch) != 1 or not is_han(ch):
                bad.append("%s:%d 不是“字\\t释义\\t寓意”三栏（%s）" % (name, n, ch or line[:10]))
                continue
            meaning, conn = parts[1].strip(), parts[2].strip()
            for label, t in (("释义", meaning), ("寓意", conn)):
                why = text_problem(t)
                if why:
                    bad.append("%s:%d %s的%s%s" % (name, n, ch, label, why))
            if ch in rows and rows[ch] != (meaning, conn):
                bad.append("%s:%d %s重复且内容不同" % (name, n, ch))
            rows[ch] = (meaning, conn)
    return rows, bad


def check_meanings(required, path, relaxed):
    """Fails naming the bad rows or the missing characters; returns (meanings, missing)."""
    meanings, bad = load_meanings(path)
    if bad:
        fail("字义数据有误：\n  " + "\n  ".join(bad))
    missing = sorted(required - set(meanings))
    if missing:
        msg = "%d 个必需的字没有释义和寓意：%s" % (len(missing), "".join(missing))
        if not relaxed:
            fail(msg + "\n（在 data/character_meanings.tsv 中补上这些字；开发时可用 -DNAVRELO_STRICT_MEANINGS=OFF）")
        print("gen_quality: warning: " + msg[:400] + (" …" if len(msg) > 400 else ""))
    return meanings, missing


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check-words", metavar="FILE",
                    help="only check the form of an unwanted-words file (no readings, no tables written)")
    ap.add_argument("--check-facts", metavar="FILE",
                    help="only check the form of a character-facts file (no coverage, no tables written)")
    ap.add_argument("--check-given", metavar="FILE",
                    help="only check a given-names file against --facts, --meanings and --pools (no tables written)")
    ap.add_argument("--check-meanings", metavar="CHARS",
                    help="only check --meanings against these required characters (no tables written)")
    ap.add_argument("--syllables", required=True)
    ap.add_argument("--chars", required=True)
    ap.add_argument("--lexicon", required=True, help="@pinyin-pro/data json/modern.json")
    ap.add_argument("--unfortunate", required=True)
    ap.add_argument("--meanings", required=True, help="the meanings table (字, 释义, 寓意)")
    ap.add_argument("--facts", required=True, help="data/character_facts.tsv")
    ap.add_argument("--pools", required=True)
    ap.add_argument("--given", required=True, help="data/given_names.tsv")
    ap.add_argument("--surnames", required=True)
    ap.add_argument("--database", required=True)
    ap.add_argument("--relaxed-coverage", action="store_true")
    ap.add_argument("--out", required=True)
    if "--check-words" in sys.argv:
        ap2 = argparse.ArgumentParser()
        ap2.add_argument("--check-words", required=True)
        print("gen_quality: %d words well formed" % len(read_words(ap2.parse_args().check_words)))
        return
    if "--check-facts" in sys.argv:
        ap2 = argparse.ArgumentParser()
        ap2.add_argument("--check-facts", required=True)
        print("gen_quality: %d character facts well formed" % len(load_facts(ap2.parse_args().check_facts, set(), False)))
        return
    if "--check-given" in sys.argv:
        ap2 = argparse.ArgumentParser()
        ap2.add_argument("--check-given", required=True)
        ap2.add_argument("--facts", required=True)
        ap2.add_argument("--meanings", required=True)
        ap2.add_argument("--pools", required=True)
        b = ap2.parse_args()
        meanings, bad = load_meanings(b.meanings)
        if bad:
            fail("字义数据有误：\n  " + "\n  ".join(bad))
        given = load_given(b.check_given, load_facts(b.facts, set(), False), meanings, pool_characters(b.pools),
                           os.path.basename(b.facts))
        print("gen_quality: %d given names well formed" % len(given))
        return
    if "--check-meanings" in sys.argv:
        ap2 = argparse.ArgumentParser()
        ap2.add_argument("--check-meanings", required=True)
        ap2.add_argument("--meanings", required=True)
        b = ap2.parse_args()
        check_meanings(set(c for c in b.check_meanings if is_han(c)), b.meanings, False)
        print("gen_quality: meanings complete")
        return
    a = ap.parse_args()
    t0 = time.time()

    syl_id = {r[1]: int(r[0]) for r in list(read_rows(a.syllables))[1:]}
    first_reading = {}
    for r in list(read_rows(a.chars))[1:]:
        if r[4]:
            first_reading[r[1]] = r[4].split(",")[0]

    with open(a.lexicon, encoding="utf-8") as f:
        lexicon = json.load(f)

    def parse(word, reading):
        sy = reading.split(" ")
        if len(sy) != len(word):
            return None
        out = []
        for s in sy:
            x, t = syllable_and_tone(s)
            if x not in syl_id:
                return None
            out.append((syl_id[x], t))
        return out

    def key_of(sy):
        k = len(sy) << 40
        for i, (s, _) in enumerate(sy):
            k |= s << (10 * i)
        return k

    def tones_of(sy):
        t = 0
        for i, (_, tone) in enumerate(sy):
            t |= tone << (4 * i)
        return t

    classes_seen = set()
    entries = {}  # (word) -> [key, tones, freq, word class]
    for word, (reading, freq) in lexicon.items():
        if not 2 <= len(word) <= 4 or not all(is_han(c) for c in word):
            continue
        sy = parse(word, reading)
        if sy:
            entries[word] = [key_of(sy), tones_of(sy), float(freq), 0]

    def reading_of_word(word):
        out = []
        i = 0
        while i < len(word):
            for j in range(len(word), i, -1):
                piece = word[i:j]
                if piece in lexicon and (j - i > 1 or piece not in first_reading):
                    sy = parse(piece, lexicon[piece][0])
                    if sy:
                        out += sy
                        i = j
                        break
            else:
                r = first_reading.get(word[i])
                if not r:
                    return None
                x, t = syllable_and_tone(r)
                if x not in syl_id:
                    return None
                out.append((syl_id[x], t))
                i += 1
        return out

    unfortunate = 0
    for word, kind, where in read_words(a.unfortunate):
        sy = reading_of_word(word)
        if not sy:
            fail("%s: “%s”没有读音 (no reading)" % (where, word))
        e = entries.setdefault(word, [key_of(sy), tones_of(sy), 1.0, 0])
        e[3] = WORD_CLASSES[kind]
        unfortunate += 1

    ordered = sorted(entries.items(), key=lambda kv: (kv[1][0], -kv[1][3], -kv[1][2], kv[0]))
    word_text = bytearray()
    lex_rows = []
    for word, (key, tones, freq, unf) in ordered:
        b = word.encode("utf-8")
        everyday = 1 if freq >= EVERYDAY_FREQUENCY else 0
        lex_rows.append("{0x%XULL,%d,%d,%d,%d,%d}" % (key, len(word_text), len(b), tones, unf, everyday))
        word_text += b

    # The homophone index: the first row of every key in an open-addressing table (linear
    # probing, a power of two at most half full), hashed as LexiconSlot() in the header does.
    firsts = {}
    for i, (word, e) in enumerate(ordered):
        firsts.setdefault(e[0], i)
    slot_bits = max(4, (2 * len(firsts) - 1).bit_length())
    slots = [0xFFFFFFFF] * (1 << slot_bits)
    for key, i in firsts.items():
        h = ((key * 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF) >> (64 - slot_bits)
        while slots[h] != 0xFFFFFFFF:
            h = (h + 1) & ((1 << slot_bits) - 1)
        slots[h] = i

    # Meanings.
    required = required_characters(a.pools, a.surnames, a.database)
    meanings, missing = check_meanings(required, a.meanings, a.relaxed_coverage)

    # Shown after the label 寓意, so a text that repeats the word drops it ("寓意光彩…" -> "光彩…").
    for ch, (meaning, conn) in list(meanings.items()):
        if conn.startswith("寓意") and len(conn) > 3:
            meanings[ch] = (meaning, conn[2:].lstrip("：:，, "))
    # Character facts: every fact row and every character with a meaning (its suitability).
    facts = load_facts(a.facts, fact_characters(a.pools, a.database), a.relaxed_coverage)
    given = load_given(a.given, facts, meanings, pool_characters(a.pools), os.path.basename(a.facts))
    g_out = ["{0x%X,0x%X,%d}" % (ord(x), ord(y), lean) for x, y, lean in given]
    f_out = []
    # Rows of the unified ideographs U+4E00–U+9FFF by code point (row + 1, 0 none): the facts of
    # nearly every name character in one read instead of a binary search.
    f_index = [0] * (0xA000 - 0x4E00)
    for ch in sorted(set(facts) | set(meanings), key=ord):
        if 0x4E00 <= ord(ch) < 0xA000:
            f_index[ord(ch) - 0x4E00] = len(f_out) + 1
        lean, recog, std, _, fav = facts.get(ch, (0, 0, "", "", False))
        suit = suitability_of(meanings.get(ch, ("", ""))[1])
        f_out.append("{0x%X,%d,%d,%d,0x%X,%d}" % (ord(ch), lean, suit, recog, ord(std) if std else 0,
                                                  (1 if ch in facts else 0) | (2 if fav else 0)))

    m_rows = sorted(meanings.items(), key=lambda kv: ord(kv[0]))
    m_text = bytearray()
    m_out = []
    for ch, (meaning, conn) in m_rows:
        mb, cb = meaning.encode("utf-8"), conn.encode("utf-8")
        m_out.append("{0x%X,%d,%d,%d,%d}" % (ord(ch), len(m_text), len(mb), len(m_text) + len(mb), len(cb)))
        m_text += mb + cb

    os.makedirs(a.out, exist_ok=True)
    with open(os.path.join(a.out, "quality_tables.h"), "w", encoding="utf-8", newline="\n") as f:
        f.write("""// Generated by data/gen_quality.py; do not edit.
#pragma once
#include <cstdint>

namespace navrelo::quality::gen {

// A word keyed by its toneless syllables (ids of the character tables' kSyllables, 10 bits
// each from the lowest, the syllable count from bit 40); rows sorted by key.
struct LexiconRow {
  uint64_t key;
  uint32_t textOff;  // UTF-8 in kWordText
  uint8_t textLen;
  uint16_t tones;    // 4 bits per syllable from the lowest: 1-4, 5 neutral
  uint8_t wordClass;  // 0 an ordinary word, else quality::WordClass
  uint8_t everyday;   // 1: a word of everyday speech (frequent in the lexicon)
};
extern const LexiconRow kLexicon[];
extern const uint32_t kLexiconCount;
extern const char kWordText[];

// The rows of a key start at kLexicon[kLexiconSlots[s]] for the first slot s, from
// LexiconSlot(key) on and wrapping, that holds a row with the key; an empty slot (0xFFFFFFFF)
// before it means the lexicon has no such word.
extern const uint32_t kLexiconSlots[];
inline constexpr int kLexiconSlotBits = @SLOT_BITS@;
inline uint32_t LexiconSlot(uint64_t key) {
  return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - kLexiconSlotBits));
}

struct MeaningRow {
  char32_t cp;
  uint32_t meaningOff;
  uint16_t meaningLen;
  uint32_t connotationOff;
  uint16_t connotationLen;
};
extern const MeaningRow kMeanings[];  // sorted by cp
extern const uint32_t kMeaningCount;
extern const char kMeaningText[];

// Per character: lean 0 中 1 男 2 女; suitability 0 fine, 1 名字少用, 2 作名宜慎, 3 不宜入名 (the
// 寓意 text's marker); recognition 0 from the table level and frequency, 1 常见, 2 少见, 3 生僻;
// the standard form of a variant (0 none); bit 1: the facts file has a row for it, bit 2: a
// character today's parents favour in names.
struct CharFactRow {
  char32_t cp;
  uint8_t lean;
  uint8_t suitability;
  uint8_t recognition;
  char32_t standard;
  uint8_t listed;
};
extern const CharFactRow kCharFacts[];  // sorted by cp
extern const uint32_t kCharFactCount;
// For cp in [kCharFactIndexFirst, kCharFactIndexFirst + kCharFactIndexSize): its row of
// kCharFacts plus one, 0 when it has none.
inline constexpr char32_t kCharFactIndexFirst = 0x4E00;
inline constexpr uint32_t kCharFactIndexSize = 0xA000 - 0x4E00;
extern const uint16_t kCharFactIndex[];

// A reviewed two-character given name, in file order; lean 0 中 1 男 2 女.
struct GivenNameRow {
  char32_t first;
  char32_t second;
  uint8_t lean;
};
extern const GivenNameRow kGivenNames[];
extern const uint32_t kGivenNameCount;

}  // namespace navrelo::quality::gen
""".replace("@SLOT_BITS@", str(slot_bits)))

    def write_text(f, name, data):
        f.write("const char %s[] =\n" % name)
        t = data.decode("utf-8")
        for i in range(0, len(t), 60):
            f.write("  " + c_string(t[i:i + 60]) + "\n")
        if not t:
            f.write('  ""\n')
        f.write(";\n\n")

    with open(os.path.join(a.out, "quality_tables.cpp"), "w", encoding="utf-8", newline="\n") as f:
        f.write("// Generated by data/gen_quality.py; do not edit.\n#include \"quality_tables.h\"\n\n")
        f.write("namespace navrelo::quality::gen {\n\n")
        def write_table(decl, rows, per_line, count_name, empty=None):
            f.write("const %s[] = {\n" % decl)
            for i in range(0, len(rows), per_line):
                f.write("  " + ",".join(rows[i:i + per_line]) + ",\n")
            if not rows and empty:
                f.write("  %s,\n" % empty)
            f.write("};\nconst uint32_t %s = %d;\n\n" % (count_name, len(rows)))

        write_table("LexiconRow kLexicon", lex_rows, 6, "kLexiconCount")
        write_text(f, "kWordText", word_text)
        write_table("uint32_t kLexiconSlots", ["0x%X" % x for x in slots], 12, "kLexiconSlotCount")
        write_table("MeaningRow kMeanings", m_out, 6, "kMeaningCount", "{0,0,0,0,0}")
        write_text(f, "kMeaningText", m_text)
        write_table("CharFactRow kCharFacts", f_out, 6, "kCharFactCount", "{0,0,0,0,0,0}")
        if len(f_out) >= 0xFFFF:
            fail("kCharFactIndex holds 16-bit rows: %d facts rows" % len(f_out))
        write_table("uint16_t kCharFactIndex", [str(x) for x in f_index], 24, "kCharFactIndexCount")
        write_table("GivenNameRow kGivenNames", g_out, 8, "kGivenNameCount", "{0,0,0}")
        f.write("}  // namespace navrelo::quality::gen\n")

    print("gen_quality: %d character facts, %d given names" % (len(facts), len(given)))
    print("gen_quality: %d lexicon words (%d unwanted), %d meanings for %d required characters "
          "(%d missing) in %.1fs" % (len(lex_rows), unfortunate, len(meanings), len(required),
                                     len(missing), time.time() - t0))


if __name__ == "__main__":
    main()
