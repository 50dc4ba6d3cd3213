// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "cli/registry.h"
#include "numerology/characters.h"
#include "text/json.h"
#include "text/utf8.h"

namespace navrelo::cli {

// Registers chars, which looks up every character of one or more texts in the numerology tables.
// For each character it reports Kangxi and plain stroke counts, first reading, element,
// traditional form, level and frequency. RunBatch is given a lambda that handles one text. Each
// text has its spaces removed, is limited to 200 characters and is split into characters. A JSON
// array and a tab-separated table are filled in the same loop, and only one of them is output.
void register_chars(Registry& r) {
  Help charsHelp{
      .usage = {"文字…", "-"},
      .description = "逐字列出康熙（起名）笔画、简体笔画、第一个读音、五行、繁体字形、在《通用规范汉字表》中的级别\n"
                     "（1–3 级，0 为表外）和 Unihan 字频等级（1 最常用 … 5，0 未知）。给出几段文字时逐段作答；\n"
                     "“-”表示从标准输入每行读一段。\n",
      .examples = {"navrelo chars 张三丰",
                    "navrelo chars 子涵 梓萱 --json",
                    "printf '子涵\\n梓萱\\n' | navrelo chars -",},
      .exits = "几段文字中有任何一段失败时退出码为 1，每段的结果都会给出。",
  };
  r.add({"chars", "汉字资料：康熙与简体笔画、拼音、五行、繁体", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           return RunBatch(ctx, args, [&](const std::string& given) -> int {
             const std::string input = text::removeSpaces(given);
             if (input.empty()) {
               return ctx.fail(kBadInput, "navrelo chars: 请给出要查的汉字，例如 navrelo chars 张三丰");
             }
             // The limit counts characters through text::length, not bytes.
             if (text::length(input) > 200) return ctx.fail(kBadInput, "一次至多查200个字");
             namespace nu = numerology;
             text::Json arr = text::Json::array();
             bool anyKnown = false;
             std::string table = "字\t康熙\t笔画\t拼音\t五行\t繁体\t字表级别\t字频\n";
             for (const auto& c : text::splitChars(input)) {
               const int kx = nu::KangxiStrokeCount(c);
               const int plain = nu::PlainStrokeCount(c);
               const std::string py = nu::PinyinOf(c, false);
               const std::string el = nu::ElementOfCharacter(c);
               const std::string trad = nu::TraditionalForm(c);
               const int level = nu::CharacterLevel(c);
               const int frequency = nu::CharacterFrequency(c);
               // A character counts as known only when it has a stroke count or a reading.
               // Element, traditional form, level and frequency alone do not make it known.
               if (kx || plain || !py.empty()) anyKnown = true;
               arr.push(text::Json::object()
                            .set("char", c)
                            .set("kangxiStrokes", kx)
                            .set("strokes", plain)
                            .set("pinyin", py)
                            .set("element", el)
                            .set("traditional", trad)
                            .set("level", level)
                            .set("frequency", frequency));
               // Zeros and empty strings are written as they are, so a character missing from the
               // tables still gets its row.
               table += c + "\t" + std::to_string(kx) + "\t" + std::to_string(plain) + "\t" + py + "\t" +
                        el + "\t" + trad + "\t" + std::to_string(level) + "\t" + std::to_string(frequency) + "\n";
             }
             // Nothing known is a refusal, never an answer-shaped document with a failing exit code.
             if (!anyKnown) return ctx.fail(kBadInput, "navrelo chars: 字库中没有“" + input + "”里的任何汉字");
             if (ctx.json)
               return ctx.answer(text::Json::object().set("chars", std::move(arr)));
             else
               ctx.out << table;
             return kOk;
           });
         }},
        std::move(charsHelp));
}

}  // namespace navrelo::cli
