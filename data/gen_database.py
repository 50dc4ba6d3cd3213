#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds newdata.dll (SQLite) with its reference tables and the carried copies.

Inputs: the character rows (chars.tsv of the character tables), the Wubi 86 table of
ibus-table-wubi, the chinese-poetry package, the three-talent verdicts (sancai.tsv) and the
texts of data/texts. Outputs: the database, its CompressedBlock and the page 姓氏起源.htm.
Deterministic: the same inputs give byte-identical outputs.
"""
import argparse
import json
import os
import re
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
import zlib

ELEMENTS = "金木水火土"
DYNASTY_ORDER = ["先秦", "汉", "魏晋", "南北朝", "隋", "唐", "宋", "元", "辽", "金", "明", "清", "现当代", "不详"]


def log(msg):
    print("gen_database: " + msg, file=sys.stderr)


# ----------------------------------------------------------------- helpers

def compressed_block(data, level=6):
    return struct.pack("<II", 0x033E0F0D, len(data)) + zlib.compress(data, level)


def gbk(text):
    return text.encode("gb18030")


TONES = {}
for base, marked in {"a": "āáǎà", "e": "ēéěè", "i": "īíǐì", "o": "ōóǒò", "u": "ūúǔù", "ü": "ǖǘǚǜ"}.items():
    for m in marked:
        TONES[m] = base


def toneless(reading):
    out = "".join(TONES.get(c, c) for c in reading)
    return out.replace("ü", "v").replace("ń", "n").replace("ň", "n").replace("ǹ", "n").replace("ḿ", "m")


class OpenCC:
    """Batches text through the opencc command (one process per batch)."""

    def __init__(self, exe, config):
        self.exe, self.config = exe, config

    def convert(self, texts):
        if not texts:
            return []
        clean = [t.replace("\n", " ").replace("\r", " ") for t in texts]
        with tempfile.TemporaryDirectory() as d:
            src, dst = os.path.join(d, "in.txt"), os.path.join(d, "out.txt")
            with open(src, "w", encoding="utf-8", newline="\n") as f:
                f.write("\n".join(clean) + "\n")
            subprocess.run([self.exe, "-c", self.config, "-i", src, "-o", dst], check=True)
            with open(dst, encoding="utf-8") as f:
                out = f.read().split("\n")
        out = out[: len(clean)]
        if len(out) != len(clean):
            raise SystemExit("opencc changed the number of lines")
        return out


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


# ----------------------------------------------------------------- poems

PUNCT_MAP = str.maketrans({"！": "。", "？": "。", "；": "，", "：": "，", "!": "。", "?": "。", ";": "，",
                           ":": "，", ",": "，", "・": "·", " ": "", "\u3000": ""})


def poem_line(paragraphs):
    text = "".join(p.strip() for p in paragraphs if p and p.strip())
    text = text.translate(PUNCT_MAP)
    text = re.sub(r"[（(][^）)]*[）)]", "", text)  # notes in brackets
    text = re.sub(r"[「」『』“”\"《》〈〉【】\[\]□]", "", text)
    text = re.sub(r"，+", "，", text)
    text = re.sub(r"。+", "。", text)
    text = re.sub(r"[，、]。", "。", text)
    if text and text[-1] not in "。，":
        text += "。"
    return text.replace("，。", "。")


TANG_POETS = """李白 杜甫 白居易 王维 孟浩然 李商隐 杜牧 王昌龄 岑参 高适 刘禹锡 韩愈 柳宗元 王勃 贺知章
张九龄 李贺 韦应物 温庭筠 元稹 贾岛 孟郊 张籍 王建 陈子昂 骆宾王 卢照邻 杨炯 宋之问 沈佺期 张若虚
王之涣 王翰 崔颢 常建 储光羲 刘长卿 钱起 韩翃 卢纶 李益 司空曙 顾况 戴叔伦 张继 薛涛 鱼玄机 李绅
许浑 罗隐 韦庄 皮日休 陆龟蒙 杜荀鹤 虞世南 上官仪 李峤 綦毋潜 祖咏 裴迪 丘为 崔护 朱庆馀 金昌绪
张祜 李端 刘方平 柳中庸 秦韬玉 郑谷 韩偓 聂夷中 皇甫冉 严维 钱珝 来鹄 曹松 王湾 李颀 刘昚虚""".split()

SONG_POETS = """苏轼 陆游 杨万里 范成大 王安石 黄庭坚 欧阳修 朱熹 陈与义 林逋 梅尧臣 苏辙 秦观 晏殊
文天祥 叶绍翁 翁卷 赵师秀 曾几 陈师道 张耒 晁补之 刘克庄 戴复古 王令 邵雍 程颢 李清照 岳飞 范仲淹
苏舜钦 寇准 王禹偁 曾巩 释志南 雷震 卢钺 林升 徐元杰 朱淑真 宋祁 郑思肖 谢枋得 汪藻 吕本中""".split()

CI_POETS = """苏轼 辛弃疾 李清照 柳永 晏殊 晏几道 欧阳修 秦观 周邦彦 姜夔 陆游 岳飞 范仲淹 张先 贺铸
吴文英 史达祖 朱敦儒 张孝祥 陈亮 刘过 刘克庄 蒋捷 张炎 王沂孙 周密 叶梦得 黄庭坚 王安石 晁补之 毛滂
朱淑真 万俟咏 宋祁 王观 魏夫人 聂胜琼 文天祥 刘辰翁 陈与义 向子諲 李之仪 张元干 吕本中 谢逸 舒亶""".split()

QU_POETS = """关汉卿 马致远 白朴 郑光祖 张养浩 张可久 乔吉 贯云石 卢挚 睢景臣 徐再思 王实甫 姚燧 刘致
薛昂夫 周德清 杨果 元好问 查德卿 汤式 王和卿 冯子振 任昱 阿鲁威 商挺 赵善庆""".split()


# 楚辞 pieces written under the Han; the others (屈原, 宋玉, 景差) are of the Warring States.
CHUCI_HAN_POETS = {"贾谊", "庄忌", "淮南小山", "东方朔", "王褒", "刘向", "王逸"}
# Poets of 全唐诗 whose own entry places them outside the Tang (程太虚 of the Sui; 李赞华, that
# is 耶律倍, eldest son of the first Liao emperor). Names as the files spell them.
TANG_BOOK_OTHER_DYNASTY = {"程太虛": "隋", "李贊華": "辽"}
# 元好问 wrote under the Jin; his songs sit among the Yuan ones.
QU_JIN_POETS = {"元好问"}
# 古文观止 tags each piece with its dynasty; the pieces of the dynasties the poem books lack.
GUWEN_DYNASTIES = {"兩漢": "汉", "魏晉": "魏晋", "南北朝": "南北朝", "明代": "明"}


def older_prose(dist):
    """Prose and primers for the dynasties the poem books hardly cover: 古文观止 (汉, 魏晋,
    南北朝, 明), 千字文 (南北朝), 幼学琼林 (明) and 增广贤文 (author and age unknown: 不详).
    Texts are traditional; build_poems converts them."""
    out = []
    mx = os.path.join(dist, "mengxue")
    for volume in load_json(os.path.join(mx, "guwenguanzhi.json"))["content"]:
        for p in volume["content"]:
            era, _, who = p.get("author", "").partition("：")
            dynasty = GUWEN_DYNASTIES.get(era.strip())
            if not dynasty:
                continue
            poet = who.split("·")[-1].split()[0] if who.split() else ""
            out.append({"dynasty": dynasty, "poet": poet, "title": p.get("chapter", ""),
                        "paras": p.get("paragraphs", []), "trad": True})
    q = load_json(os.path.join(mx, "qianziwen.json"))
    out.append({"dynasty": "南北朝", "poet": q["author"], "title": q["title"], "paras": q["paragraphs"], "trad": True})
    y = load_json(os.path.join(mx, "youxueqionglin.json"))
    for volume in y["content"]:
        for p in volume["content"]:
            out.append({"dynasty": "明", "poet": y["author"], "title": p.get("chapter", ""),
                        "paras": p.get("paragraphs", []), "trad": True})
    z = load_json(os.path.join(mx, "zengguangxianwen.json"))
    for p in z["content"]:
        out.append({"dynasty": "不详", "poet": z["title"], "title": p.get("chapter", ""),
                    "paras": p.get("paragraphs", []), "trad": True})
    return out


def rank_scores(dist, kind, prefix):
    """(author, title) -> popularity from the package's rank files (missing: 0)."""
    scores = {}
    folder = os.path.join(dist, "rank", kind)
    if not os.path.isdir(folder):
        return scores
    for name in sorted(os.listdir(folder)):
        if not name.startswith(prefix):
            continue
        for r in load_json(os.path.join(folder, name)):
            key = (r.get("author", ""), r.get("title", r.get("rhythmic", "")))
            scores[key] = max(scores.get(key, 0), int(r.get("baidu", 0) or 0) + 10 * int(r.get("so360", 0) or 0))
    return scores


def numbered_files(folder, prefix):
    names = [n for n in os.listdir(folder) if n.startswith(prefix) and n.endswith(".json")]
    return sorted(names, key=lambda n: int(re.findall(r"\d+", n)[-1]))


def pick_by_poet(poems, wanted, caps, score):
    """Keeps the poems of the wanted poets, at most caps(poet) each, the best-known first."""
    by_poet = {}
    for i, p in enumerate(poems):
        if p["poet"] in wanted:
            by_poet.setdefault(p["poet"], []).append((-score(p), i, p))
    out = []
    for poet in wanted:
        rows = sorted(by_poet.get(poet, []))[: caps(poet)]
        out.extend(p for _, _, p in sorted(rows, key=lambda r: r[1]))
    return out


def build_poems(dist, cc):
    t0 = time.time()
    poems = []  # dicts: dynasty poet title text

    for p in load_json(os.path.join(dist, "shijing", "shijing.json")):
        poems.append({"dynasty": "先秦", "poet": "诗经", "title": p["title"], "paras": p["content"], "trad": False})
    for p in load_json(os.path.join(dist, "chuci", "chuci.json")):
        poet = p.get("author") or "佚名"
        poems.append({"dynasty": "汉" if poet in CHUCI_HAN_POETS else "先秦", "poet": poet, "title": p["title"],
                      "paras": p["content"], "trad": False})
    for p in load_json(os.path.join(dist, "caocaoshiji", "caocao.json")):
        poems.append({"dynasty": "魏晋", "poet": "曹操", "title": p["title"], "paras": p["paragraphs"], "trad": False})
    poems += older_prose(dist)

    # 唐: 唐诗三百首 first, then the best-known poems of well-known poets.
    tang300 = load_json(os.path.join(dist, "quantangshi", "唐诗三百首.json"))
    qts = os.path.join(dist, "quantangshi")
    tang_all, song_all = [], []
    rank_tang = rank_scores(dist, "poet", "poet.tang.")
    rank_song = rank_scores(dist, "poet", "poet.song.")
    for name in numbered_files(qts, "poet.tang."):
        for p in load_json(os.path.join(qts, name)):
            tang_all.append(p)
    for name in numbered_files(qts, "poet.song."):
        for p in load_json(os.path.join(qts, name)):
            song_all.append(p)
    log("read %d Tang and %d Song poems (%.1fs)" % (len(tang_all), len(song_all), time.time() - t0))

    # Authors are traditional in these files: convert each distinct name once.
    names = sorted({p.get("author", "") for p in tang_all + song_all + tang300})
    simp = dict(zip(names, cc.convert(names)))

    def raw(p, dynasty):
        return {"dynasty": dynasty, "poet": simp.get(p.get("author", ""), p.get("author", "")),
                "title": p.get("title", ""), "paras": p.get("paragraphs", []), "trad": True,
                "key": (p.get("author", ""), p.get("title", ""))}

    for p in tang300:
        poems.append(raw(p, "唐"))
    # 全唐诗 also keeps a few poets of other dynasties: a 隋 hermit and a 辽 prince.
    for p in tang_all:
        if p.get("author", "") in TANG_BOOK_OTHER_DYNASTY:
            poems.append(raw(p, TANG_BOOK_OTHER_DYNASTY[p["author"]]))
    tang = [raw(p, "唐") for p in tang_all]
    big = {"李白": 420, "杜甫": 420, "白居易": 420, "王维": 260, "李商隐": 260, "杜牧": 220, "刘禹锡": 220,
           "孟浩然": 200, "韩愈": 160, "柳宗元": 160, "岑参": 160, "高适": 130, "王昌龄": 130, "李贺": 130,
           "韦应物": 160, "元稹": 160}
    poems += pick_by_poet(tang, TANG_POETS, lambda n: big.get(n, 60), lambda p: rank_tang.get(p["key"], 0))

    # 宋词, titled "词牌·first phrase" so that one poet's titles stay apart.
    ci_dir = os.path.join(dist, "songci")
    rank_ci = rank_scores(dist, "ci", "ci.song.")
    ci = []
    for name in numbered_files(ci_dir, "ci.song."):
        for p in load_json(os.path.join(ci_dir, name)):
            rh = p.get("rhythmic", "")
            first = re.split(r"[，。、？！；：]", "".join(p.get("paragraphs", [""])))[0][:8]
            title = rh if "·" in rh or not first else rh + "·" + first
            ci.append({"dynasty": "宋", "poet": p.get("author", ""), "title": title, "paras": p.get("paragraphs", []),
                       "trad": False, "key": (p.get("author", ""), rh)})
    bigci = {"苏轼": 260, "辛弃疾": 420, "李清照": 80, "柳永": 200, "晏殊": 140, "晏几道": 200, "欧阳修": 200,
             "秦观": 90, "周邦彦": 180, "姜夔": 90, "陆游": 140, "吴文英": 160}
    poems += pick_by_poet(ci, CI_POETS, lambda n: bigci.get(n, 40), lambda p: rank_ci.get(p["key"], 0))

    song = [raw(p, "宋") for p in song_all]
    bigsong = {"苏轼": 420, "陆游": 520, "杨万里": 260, "范成大": 160, "王安石": 200, "黄庭坚": 160,
               "欧阳修": 160, "朱熹": 90, "梅尧臣": 90}
    poems += pick_by_poet(song, SONG_POETS, lambda n: bigsong.get(n, 40), lambda p: rank_song.get(p["key"], 0))

    qu = [{"dynasty": "金" if p.get("author", "") in QU_JIN_POETS else "元", "poet": p.get("author", ""), "title": p.get("title", ""), "paras": p.get("paragraphs", []),
           "trad": False, "key": (p.get("author", ""), p.get("title", ""))}
          for p in load_json(os.path.join(dist, "yuanqu", "yuanqu.json"))]
    poems += pick_by_poet(qu, QU_POETS, lambda n: 60, lambda p: 0)

    for p in load_json(os.path.join(dist, "nalanxingde", "纳兰性德诗集.json")):
        poems.append({"dynasty": "清", "poet": "纳兰性德", "title": p["title"], "paras": p.get("para", []),
                      "trad": False})

    # Traditional texts to simplified, in one batch (poets not yet converted go along).
    idx = [i for i, p in enumerate(poems) if p["trad"]]
    conv = cc.convert([poems[i]["poet"] + "\t" + poems[i]["title"] + "\t" + "\u2028".join(poems[i]["paras"])
                       for i in idx])
    for i, line in zip(idx, conv):
        poet, _, rest = line.partition("\t")
        title, _, body = rest.partition("\t")
        poems[i]["poet"], poems[i]["title"], poems[i]["paras"] = poet, title, body.split("\u2028")

    out, seen = [], set()
    for p in poems:
        text = poem_line(p["paras"])
        title = p["title"].translate(str.maketrans({"・": "·", " ": ""})).strip()
        if len(text) < 8 or not title or not p["poet"]:
            continue
        key = (p["poet"], title, text)
        if key in seen:
            continue
        seen.add(key)
        out.append((p["dynasty"], p["poet"], title, text))
    out.sort(key=lambda r: DYNASTY_ORDER.index(r[0]))  # stable: keeps the order within a dynasty
    # A text can reach the table more than once (an anthology's piece again in its poet's
    # collection, under another title or another poet): the first row of each text stays.
    kept, texts = [], set()
    for r in out:
        text = r[3].strip()
        if text in texts:
            continue
        texts.add(text)
        kept.append(r)
    log("%d poems, %d repeated texts dropped (%.1fs)" % (len(kept), len(out) - len(kept), time.time() - t0))
    return kept


# ----------------------------------------------------------------- 字典

def load_wubi(path):
    codes = {}
    if not path or not os.path.exists(path):
        log("no Wubi table: wubi codes stay empty")
        return codes
    con = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    for code, phrase in con.execute("SELECT tabkeys, phrase FROM phrases ORDER BY id"):
        if len(phrase) == 1 and (phrase not in codes or len(code) > len(codes[phrase])):
            codes[phrase] = code
    con.close()
    return codes


def load_chars(path):
    rows = []
    if not path or not os.path.exists(path):
        log("no character rows: table 字典 stays empty")
        return rows
    with open(path, encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        for line in f:
            v = line.rstrip("\n").split("\t")
            rows.append(dict(zip(header, v + [""] * (len(header) - len(v)))))
    return rows


def poem_sentences(poems):
    """character -> up to five sentences of the poems containing it, with poet and title."""
    found = {}
    # Lines parents know best first: Tang and Song, then the rest; short lines only.
    prefer = {"唐": 0, "宋": 1, "元": 2, "清": 3, "先秦": 4}
    for _, poet, title, text in sorted(poems, key=lambda p: prefer.get(p[0], 5)):
        for s in re.findall(r"[^。]+。", text):
            if len(s) > 26:
                continue
            for ch in set(s):
                lst = found.setdefault(ch, [])
                if len(lst) < 5 and all(x[0] != s for x in lst):
                    lst.append((s, poet, title))
    return found


def dict_rows(chars, wubi, sentences):
    out = []
    for r in chars:
        ch = r["char"]
        readings = [x for x in r["readings"].split(",") if x]
        py = toneless(readings[0]) if readings else ""
        radical = r["radical"] or "难检字"
        lines = ["<b>%s</b>" % ch]
        if readings:
            lines.append("读音：" + "，".join(readings))
        lines.append("笔画数：%s" % r["plain"])
        lines.append("康熙笔画：%s" % r["kangxi"])
        if r["element"]:
            lines.append("五行：" + r["element"])
        lines.append("部首：" + radical)
        if r["traditional"] and r["traditional"] != ch:
            lines.append("繁体：" + r["traditional"])
        if r["simplified"] and r["simplified"] != ch:
            lines.append("简体：" + r["simplified"])
        if r["gloss"]:
            lines.append("英文释义（参考）：" + r["gloss"].replace("<", "&lt;").replace(">", "&gt;"))
        jijie = "<br>".join(lines) + "<br>"
        xiang = ""
        ss = sentences.get(ch, [])
        if ss:
            xl = ["<b>诗词中的“%s”</b>" % ch]
            xl += ["%s　——%s《%s》" % s for s in ss]
            xiang = "<br>".join(xl) + "<br>"
        out.append((int(r["id"]), ch, py, wubi.get(ch, ""), radical, int(r["plain"] or 0),
                    ",".join(readings), jijie, xiang))
    return out


# ----------------------------------------------------------------- N81

N81_CLASS = {}
for cls, nums in [("大吉", "1 3 5 11 13 15 16 18 21 23 24 25 31 32 33 35 37 39 41 45 47 48 52 57 61 63 65 67 68 81"),
                  ("半吉", "6 17 26 27 29 30 38 49 51 55 58 71 72 75 77"), ("吉", "7 8"),
                  ("凶", "4 9 10 12 14 19 20 22 28 36 40 42 43 44 46 50 53 54 56 59 60 62 64 66 69 70 73 74 76 78 79 80"),
                  ("大凶", "2 34")]:
    for n in nums.split():
        N81_CLASS[int(n)] = cls  # the last list wins, as the classification does

CLASS_TEXT = {
    "大吉": [
        "这是一个上佳的数理，气象开阔，做事容易得到回应，也常有贵人在关键时刻伸出援手。",
        "此数格局圆满，主事业顺畅、家庭和睦，只要脚踏实地，往往能把机会变成成果。",
        "此数被视为福泽深厚之数，性情多稳重大方，处世得体，容易赢得众人的信任。",
    ],
    "吉": [
        "这是一个吉利的数理，主意志坚定、肯下功夫，凭着自己的努力可以稳步向前。",
        "此数偏于刚健，做事有冲劲，若能在待人接物上多一分柔和，成就会更加圆满。",
    ],
    "半吉": [
        "这是一个吉凶参半的数理，顺境与逆境交替出现，成败多取决于自身的修养与选择。",
        "此数有好有坏，机会与风险并存，凡事宜稳中求进，不可因一时得意而冒进。",
        "此数带有变数，得意时要防骄，失意时要守志，处理得当便能转危为安。",
    ],
    "凶": [
        "这是一个欠佳的数理，做事容易遇到阻力，付出与回报常不成比例，需要更多耐心。",
        "此数气势偏弱，易受外界牵动，宜多结交良友、勤修自身，以弥补先天的不足。",
        "此数多波折，计划常因意外而改变，凡事留有余地、量力而行，才能减少损失。",
    ],
    "大凶": [
        "这是一个很不理想的数理，主根基不稳、人事多变，取名时应尽量避开。",
        "此数向来被视为大凶之数，起名时最好避免让重要的格局落在这个数上。",
    ],
}

ROLE_TEXT = {
    "大吉": "落在人格或总格上尤其有利，对一生的主运与后半生的发展都有良好影响。",
    "吉": "用于人格、地格时能增强进取之心，对青年时期的学业与事业起步较有帮助。",
    "半吉": "若落在人格上，宜以其他格局的吉数相配，整体仍可取得平衡。",
    "凶": "若落在人格或总格上影响较大，起名时可通过调整用字的笔画加以改善。",
    "大凶": "无论落在哪一格都不宜，尤其要避免出现在人格与总格。",
}

AS_TEXT = {"大吉": "大吉运", "吉": "吉运", "半吉": "半吉运", "凶": "凶运", "大凶": "大凶运"}


def n81_rows(texts_dir):
    rows = []
    with open(os.path.join(texts_dir, "n81.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            num, name, meaning = line.rstrip("\n").split("\t")
            n = int(num)
            cls = N81_CLASS[n]
            yy = "（%s）%s" % (name, meaning)
            variants = CLASS_TEXT[cls]
            content = "\r<BR>".join([
                "【%d数】%s。%s" % (n, name, meaning),
                variants[n % len(variants)],
                "在五格之中，%d这个数%s" % (n, ROLE_TEXT[cls]),
            ])
            rows.append((num, yy, cls, AS_TEXT[cls], content))
    if len(rows) != 81:
        raise SystemExit("n81.tsv must hold 81 numbers")
    return rows


# ----------------------------------------------------------------- SC

GEN = {"木": "火", "火": "土", "土": "金", "金": "水", "水": "木"}   # a generates GEN[a]
KE = {"木": "土", "土": "水", "水": "火", "火": "金", "金": "木"}    # a restrains KE[a]


def relation(a, b):
    if a == b:
        return "same"
    if GEN[a] == b:
        return "gen"
    if GEN[b] == a:
        return "gen_by"
    if KE[a] == b:
        return "ke"
    return "ke_by"


NATURE = {
    "木": "仁厚温和，富有同情心，做事有条理，像树木一样向上生长",
    "火": "热情开朗，行动迅速，富有感染力，但情绪来得快去得也快",
    "土": "诚实稳重，讲信用，耐得住寂寞，凡事喜欢踏踏实实地做",
    "金": "刚毅果断，讲原则，重义气，处事干脆利落",
    "水": "聪明机敏，善于变通，思维活跃，适应环境的能力很强",
}


def sc_texts(title, verdict):
    t, r, d = title
    rel_success = relation(t, r)   # 天 → 人: success luck
    rel_base = relation(r, d)      # 人 → 地: basic luck
    success = {
        "same": ("天格与人格同属%s，上下一气，努力的方向比较一致，事业能平稳推进，但突破需要靠自身的坚持。" % t, "平"),
        "gen": ("天格之%s生人格之%s，好比长辈与环境在背后默默扶持，付出容易得到回报，成功来得比较顺利。" % (t, r), "吉"),
        "gen_by": ("人格之%s去生天格之%s，自身的力量多用在回应外界的期待上，辛苦较多，成功要靠长期积累。" % (r, t), "平"),
        "ke": ("天格之%s克制人格之%s，外在压力较大，常觉得事与愿违，需要格外的耐心才能打开局面。" % (t, r), "凶"),
        "ke_by": ("人格之%s反克天格之%s，个性要强，不甘居人下，有闯劲却也容易与上级或长辈起冲突。" % (r, t), "凶"),
    }[rel_success]
    base = {
        "same": ("人格与地格同为%s，根基与自身气质相合，生活环境比较安定，家庭关系也较融洽。" % r, "吉"),
        "gen": ("人格之%s生地格之%s，自己愿意为家庭和下属付出，境遇大体安稳，只是操劳难免多一些。" % (r, d), "平"),
        "gen_by": ("地格之%s生人格之%s，根基稳固，家人和朋友都能给予支持，身心安泰，是很好的配置。" % (d, r), "吉"),
        "ke": ("人格之%s克地格之%s，对身边的人要求较严，环境容易出现变动，宜多一些宽厚与体谅。" % (r, d), "凶"),
        "ke_by": ("地格之%s克人格之%s，根基不够牢靠，生活中常有意外的牵绊，需要注意身体和情绪的调养。" % (d, r), "凶"),
    }[rel_base]
    people = {
        "same": "与人相处讲究对等，朋友之间彼此理解，人缘平稳而长久。",
        "gen": "乐于照顾他人，待人真诚，身边的人多愿意与之亲近，但要留意不要过度付出。",
        "gen_by": "容易得到他人的关照与帮助，人际关系融洽，在集体中往往受到欢迎。",
        "ke": "个性较强，说话直接，有时会让人感到压力，学会倾听能让人缘更好。",
        "ke_by": "在人际交往中容易受到掣肘，遇事宜多沟通协商，避免正面冲突。",
    }[rel_base]
    people_jx = {"same": "平", "gen": "平", "gen_by": "吉", "ke": "凶", "ke_by": "凶"}[rel_base]
    xg = "人格属%s的人%s。%s" % (r, NATURE[r], {
        "same": "由于天、人两格同气，性情比较专一，认定的事情会一直坚持下去。",
        "gen": "天格相生，使其在顺境中成长，性格中多了几分从容与自信。",
        "gen_by": "因为常常顾及他人的看法，性格中又带着几分谨慎与体贴。",
        "ke": "外界的压力使其性格中多了几分隐忍，遇事喜欢先观察再行动。",
        "ke_by": "不服输的劲头使其性格更显锋芒，适合在有挑战的环境中施展。",
    }[rel_success])
    overall = {
        "吉": "%s的配置，三才之间气机顺畅，成功运与基础运相互配合，整体而言是一个可以放心选用的组合。",
        "平": "%s的配置，三才之间有生有克，吉凶大致相当，能否发挥所长，很大程度上看个人的努力与修养。",
        "凶": "%s的配置，三才之间的关系不够协调，容易出现事业与生活两头难顾的局面，取名时宜尽量避开。",
    }[verdict] % title
    yy = {
        "吉": "三才配合良好，成功运与基础运都较稳健，可望顺利发展。",
        "平": "三才配置吉凶参半，发展平稳，成败多在人为。",
        "凶": "三才配置不甚协调，易有波折，宜调整用字以求改善。",
    }[verdict]
    content = "<br />".join([
        "1、总论:" + overall,
        "2、基础运:" + base[0],
        "3、成功运:" + success[0],
        "4、人际关系:" + people,
        "5、性格:" + xg,
    ])
    return (title, yy, verdict, content, base[0], base[1], success[0], success[1], people, people_jx, xg)


def sc_rows(sancai_path):
    verdicts = {}
    with open(sancai_path, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                k, v = line.rstrip("\n").split("\t")[:2]
                verdicts[k] = v
    rows = []
    for t in "木火土金水":
        for r in "木火土金水":
            for d in "木火土金水":
                title = t + r + d
                rows.append(sc_texts(title, verdicts.get(title, "平")))
    return rows


# ----------------------------------------------------------------- 姓氏起源

COMPOUND = ("万俟 司马 上官 欧阳 夏侯 诸葛 闻人 东方 赫连 皇甫 尉迟 公羊 澹台 公冶 宗政 濮阳 淳于 单于 太叔 申屠 "
            "公孙 仲孙 轩辕 令狐 钟离 宇文 长孙 慕容 鲜于 闾丘 司徒 司空 亓官 司寇 仉督 子车 颛孙 端木 巫马 公西 "
            "漆雕 乐正 壤驷 公良 拓跋 夹谷 宰父 谷梁 段干 百里 东郭 南门 呼延 归海 羊舌 微生 梁丘 左丘 东门 西门 "
            "伯赏 南宫 第五").split()
EXTRA_SURNAMES = "肖 付 覃 冼 邝 甘 钮 阚 佟 揭 练 植".split()


def surname_list(dist, cc):
    d = load_json(os.path.join(dist, "mengxue", "baijiaxing.json"))
    text = "".join(cc.convert(d["paragraphs"]))
    text = re.sub(r"[，。]", "", text).replace("百家姓终", "")
    places = {}
    origin = d.get("origin", [])
    conv = cc.convert([o["surname"] + "\t" + o["place"] for o in origin])
    for line in conv:
        s, _, p = line.partition("\t")
        places.setdefault(s, p)
    names, i = [], 0
    while i < len(text):
        two = text[i:i + 2]
        if two in COMPOUND:
            names.append(two)
            i += 2
        else:
            names.append(text[i])
            i += 1
    out, seen = [], set()
    for n in names + EXTRA_SURNAMES:
        if n not in seen:
            seen.add(n)
            out.append(n)
    return out, places


def origin_html(name, rank, place, chars, poets, reading):
    info = chars.get(name) if len(name) == 1 else None
    h = ["<font size=5 color=red><b>%s</b></font><br>" % name]
    s = []
    if rank:
        s.append("%s姓在北宋编成的《百家姓》中排在第%d位" % (name, rank))
    else:
        s.append("%s姓不在《百家姓》的传统次序之中，是后世逐渐常见起来的姓氏" % name)
    if len(name) == 2:
        s.append("是一个复姓，两个字合起来才是完整的姓，不能只取其中一字")
    if reading:
        s.append("作姓氏时读作%s" % reading)
    elif info and info.get("readings"):
        s.append("作姓氏时一般读作%s" % info["readings"].split(",")[0])
    first = "，".join(s) + "。"
    extra = []
    if info:
        extra.append("“%s”字共%s画，按康熙字典计为%s画，五行属%s" %
                     (name, info["plain"], info["kangxi"], info["element"] or "（无）"))
        if info["traditional"] and info["traditional"] != name:
            extra.append("繁体写作“%s”" % info["traditional"])
    second = ("，".join(extra) + "。") if extra else ""
    third = "起名时把姓氏的笔画与名字合在一起计算五格，姓氏笔画是整个名字数理的起点。" if info else \
        "复姓在五格计算中按两个字分别计笔画，天格由两字笔画相加而得。"
    h.append("<b>姓氏起源</b>：" + first + second + "<br>" + third + "<br>")
    if place:
        h.append("<b>聚集地</b>：%s氏的郡望在%s，历史上这一带是%s姓望族繁衍聚居的地方，"
                 "后世%s姓子孙常以“%s堂”或“%s郡”标明自己的家世来源。<br>" % (name, place, name, name, place, place))
    else:
        h.append("<b>聚集地</b>：%s姓的郡望在旧谱中记载不一，族人散居各地，今天以各地的宗亲联络为多。<br>" % name)
    if poets:
        shown = "、".join(poets[:6])
        h.append("<b>历史名人</b>：在本软件收录的诗词中，%s姓的诗人有%s等，他们的作品至今仍为人传诵。<br>"
                 % (name, shown))
    else:
        h.append("<b>历史名人</b>：本软件收录的诗词中暂未见%s姓的作者，家族的人物事迹可参阅地方志与族谱。<br>" % name)
    return "".join(h)


def load_surname_readings(path):
    out = {}
    if path and os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    k, v = line.rstrip("\n").split("\t")[:2]
                    out[k] = v
    return out


def surname_origins(dist, cc, chars_rows, poems, readings):
    names, places = surname_list(dist, cc)
    chars = {r["char"]: r for r in chars_rows}
    counts = {}
    for _, poet, _, _ in poems:
        counts[poet] = counts.get(poet, 0) + 1
    by_surname = {}
    for poet, n in counts.items():
        if len(poet) < 2 or poet in ("诗经", "佚名"):
            continue
        for key in (poet[:2], poet[:1]):
            if (key in COMPOUND) == (len(key) == 2):
                by_surname.setdefault(key, []).append((-n, poet))
                break
    rows = []
    bjx = {n: i + 1 for i, n in enumerate(names) if n not in EXTRA_SURNAMES}
    for i, name in enumerate(names, 1):
        poets = [p for _, p in sorted(by_surname.get(name, []))]
        html = origin_html(name, bjx.get(name), places.get(name, ""), chars, poets, readings.get(name, ""))
        rows.append((name, compressed_block(gbk(html)), i, places.get(name, "")))
    return rows


def origin_page(rows):
    css = ("body{font-family:SimSun,'Noto Serif CJK SC',serif;font-size:14px;color:#333;background:#fffdf6;"
           "margin:16px;line-height:1.7}\n"
           "h1{font-size:20px;color:#b22222;border-bottom:2px solid #e8c99b;padding-bottom:4px}\n"
           "table.list{border-collapse:collapse;width:100%}\n"
           "table.list td{border:1px solid #e8c99b;padding:3px 6px;text-align:center}\n"
           "td.name{font-weight:bold;color:#8b0000}\n.note{color:#777;font-size:12px}\n")
    cells = ["<td class=name>%s</td><td>%s</td>" % (r[0], r[3] or "—") for r in rows]
    trs = ["<tr>" + "".join(cells[i:i + 4]) + "</tr>" for i in range(0, len(cells), 4)]
    html = ("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
            "<title>姓氏起源</title><style type=\"text/css\">\n" + css + "</style></head><body>"
            "<h1>姓氏起源</h1><p class=note>共收录%d个姓氏（含复姓），右栏为该姓的郡望。"
            "在宝宝信息中设置姓氏后，评分报告会显示该姓的来源、聚集地与历史名人。</p>"
            "<table class=list><tr><td>姓氏</td><td>郡望</td><td>姓氏</td><td>郡望</td>"
            "<td>姓氏</td><td>郡望</td><td>姓氏</td><td>郡望</td></tr>" % len(rows)
            + "".join(trs) + "</table></body></html>")
    return gbk(html)


# ----------------------------------------------------------------- main

def schema_sql(schema_cpp):
    with open(schema_cpp, encoding="utf-8") as f:
        src = f.read()
    m = re.search(r'R"sql\((.*?)\)sql"', src, re.S)
    if not m:
        raise SystemExit("no schema in " + schema_cpp)
    return m.group(1)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--schema", required=True)
    ap.add_argument("--chars", default="")
    ap.add_argument("--wubi", default="")
    ap.add_argument("--poetry", required=True, help="chinese-poetry's dist folder")
    ap.add_argument("--sancai", required=True)
    ap.add_argument("--texts", required=True)
    ap.add_argument("--surname-readings", default="")
    ap.add_argument("--opencc", default="opencc")
    ap.add_argument("--db", required=True, help="the database file to write")
    ap.add_argument("--block", required=True, help="the CompressedBlock of the database")
    ap.add_argument("--page", required=True, help="姓氏起源.htm")
    a = ap.parse_args()
    t0 = time.time()
    cc = OpenCC(a.opencc, "t2s.json")

    poems = build_poems(a.poetry, cc)
    chars = load_chars(a.chars)
    wubi = load_wubi(a.wubi)
    drows = dict_rows(chars, wubi, poem_sentences(poems))
    origins = surname_origins(a.poetry, cc, chars, poems, load_surname_readings(a.surname_readings))

    tmp = a.db + ".tmp"
    if os.path.exists(tmp):
        os.remove(tmp)
    con = sqlite3.connect(tmp)
    con.execute("PRAGMA page_size=4096")
    con.execute("PRAGMA journal_mode=OFF")
    con.executescript(schema_sql(a.schema))
    con.executemany("INSERT INTO 字典 VALUES (?,?,?,?,?,?,?,?,?)", drows)
    con.executemany("INSERT INTO 诗词 VALUES (?,?,?,?,?)", [(i,) + p for i, p in enumerate(poems, 1)])
    con.executemany("INSERT INTO N81 VALUES (?,?,?,?,?)", n81_rows(a.texts))
    con.executemany("INSERT INTO SC VALUES (?,?,?,?,?,?,?,?,?,?,?)", sc_rows(a.sancai))
    con.executemany("INSERT INTO 姓氏起源 VALUES (?,?,?)", [r[:3] for r in origins])
    con.commit()
    con.execute("VACUUM")
    con.close()
    os.replace(tmp, a.db)

    with open(a.db, "rb") as f:
        data = f.read()
    os.makedirs(os.path.dirname(os.path.abspath(a.block)), exist_ok=True)
    with open(a.block, "wb") as f:
        f.write(compressed_block(data))
    with open(a.page, "wb") as f:
        f.write(origin_page(origins))
    log("字典 %d, 诗词 %d, N81 81, SC 125, 姓氏起源 %d; %d bytes -> %d compressed (%.1fs)" %
        (len(drows), len(poems), len(origins), len(data), os.path.getsize(a.block), time.time() - t0))


if __name__ == "__main__":
    main()
