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
         "  the plain stroke count, the first reading, the element and the traditional form.\n"
         "  --json prints an array of objects with the keys char, kangxi, plain, pinyin,\n"
         "  element, traditional.\n",
         {}, {},
         [](Context& ctx, const Args& args) {
           std::string all;
           for (const auto& p : args.positional) all += p;
           const std::string input = text::removeSpaces(all);
           if (input.empty()) {
             ctx.err << "navrelo chars: give the characters to look up, e.g. navrelo chars 张三丰\n";
             if (ctx.json) ctx.out << "[]\n";
             return kBadInput;
           }
           namespace nu = numerology;
           text::Json arr = text::Json::array();
           bool anyKnown = false;
           std::string table = "字\t康熙\t笔画\t拼音\t五行\t繁体\n";
           for (const auto& c : text::splitChars(input)) {
             const int kx = nu::KangxiStrokeCount(c);
             const int plain = nu::PlainStrokeCount(c);
             const std::string py = nu::PinyinOf(c, false);
             const std::string el = nu::ElementOfCharacter(c);
             const std::string trad = nu::TraditionalForm(c);
             if (kx || plain || !py.empty()) anyKnown = true;
             arr.push(text::Json::object()
                          .set("char", c)
                          .set("kangxi", kx)
                          .set("plain", plain)
                          .set("pinyin", py)
                          .set("element", el)
                          .set("traditional", trad));
             table += c + "\t" + std::to_string(kx) + "\t" + std::to_string(plain) + "\t" + py + "\t" +
                      el + "\t" + trad + "\n";
           }
           if (ctx.json)
             ctx.out << arr.dump() << "\n";
           else
             ctx.out << table;
           if (!anyKnown) {
             ctx.err << "navrelo chars: no Chinese character of the tables in \"" << input << "\"\n";
             return kBadInput;
           }
           return kOk;
         }});
}

}  // namespace navrelo::cli
