// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "cli/registry.h"
#include "numerology/characters.h"
#include "text/json.h"
#include "text/utf8.h"

namespace navrelo::cli {

void register_chars(Registry& r) {
  r.add({"chars", "character facts: Kangxi and plain strokes, pinyin, element, traditional form",
         "Usage: navrelo chars TEXT [--json]\n"
         "  One row per character of TEXT (spaces removed): the Kangxi (naming) stroke count,\n"
         "  the plain stroke count, the first reading, the element, the traditional form, the\n"
         "  level in the 2013 general standard character table (1-3, 0 not in it) and the\n"
         "  Unihan frequency class (1 most frequent .. 5, 0 unknown).\n"
         "  --json prints an array of objects with the keys char, kangxi, plain, pinyin,\n"
         "  element, traditional, level, frequency.\n",
         {}, {},
         [](Context& ctx, const Args& args) {
           std::string all;
           for (const auto& p : args.positional) all += p;
           const std::string input = text::removeSpaces(all);
           if (input.empty()) {
             return ctx.fail(kBadInput, "navrelo chars: 请给出要查的汉字，例如 navrelo chars 张三丰");
           }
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
             if (kx || plain || !py.empty()) anyKnown = true;
             arr.push(text::Json::object()
                          .set("char", c)
                          .set("kangxi", kx)
                          .set("plain", plain)
                          .set("pinyin", py)
                          .set("element", el)
                          .set("traditional", trad)
                          .set("level", level)
                          .set("frequency", frequency));
             table += c + "\t" + std::to_string(kx) + "\t" + std::to_string(plain) + "\t" + py + "\t" +
                      el + "\t" + trad + "\t" + std::to_string(level) + "\t" + std::to_string(frequency) + "\n";
           }
           // Nothing known is a refusal, never an answer-shaped document with a failing exit code.
           if (!anyKnown) return ctx.fail(kBadInput, "navrelo chars: 字库中没有“" + input + "”里的任何汉字");
           if (ctx.json)
             ctx.out << arr.dump() << "\n";
           else
             ctx.out << table;
           return kOk;
         }});
}

}  // namespace navrelo::cli
