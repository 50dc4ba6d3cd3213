// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo english`: English given names whose initial is the initial of the given name's reading.
#include <ostream>

#include "calendar/moment_text.h"
#include "cli/registry.h"
#include "text/json.h"
#include "text/utf8.h"
#include "tools/english_names.h"

namespace navrelo::cli {

namespace {

const char* kUsage =
    "Usage: navrelo english --given 伟 --sex 男|女 [--json]\n"
    "  Lists every English name of the sex whose initial is the first letter of the given name's\n"
    "  reading (伟 wěi -> W), each with its Chinese rendering, origin and meaning.\n";

int fail(Context& ctx, int code, const std::string& message) { return ctx.fail(static_cast<ExitCode>(code), message); }

}  // namespace

void register_english(Registry& r) {
  r.add({"english", "English given names by the initial of the Chinese given name", kUsage, {"--given", "--sex"}, {},
         [](Context& ctx, const Args& args) -> int {
           for (const auto& [name, value] : args.options)
             if (name != "--given" && name != "--sex" && name != "--data-root") return fail(ctx, kBadInput, "未知选项 " + name);
           if (!args.positional.empty()) return fail(ctx, kBadInput, "多余的参数 " + calendar::QuotedInput(args.positional[0]));
           const std::string given = text::removeSpaces(args.valueOr("--given", ""));
           if (given.empty()) return fail(ctx, kBadInput, "请输入名字（--given）");
           const std::string sex = args.valueOr("--sex", "");
           if (sex != "男" && sex != "女") return fail(ctx, kBadInput, "--sex 只能是 男 或 女" + (args.has("--sex") ? "，收到：" + calendar::QuotedInput(sex) : std::string()));
           if (!text::isAllHan(given) || text::length(given) > 3)
             return fail(ctx, kBadInput, "--given 应为一到三个汉字的名字，收到：" + calendar::QuotedInput(given));
           auto letter = tools::EnglishKeyLetter(given);
           if (!letter) return fail(ctx, kBadInput, "查不到" + calendar::QuotedInput(given) + "的拼音，无法确定首字母");
           auto names = tools::EnglishNamesStartingWith(sex == "男", *letter);
           if (ctx.json) {
             auto list = text::Json::array();
             for (const auto& n : names)
               list.push(text::Json::object()
                             .set("name", n.name)
                             .set("chinese", n.chinese)
                             .set("origin", n.origin)
                             .set("meaning", n.meaning));
             ctx.out << text::Json::object().set("letter", std::string(1, *letter)).set("names", std::move(list)).dump()
                     << "\n";
           } else {
             for (const auto& n : names) ctx.out << n.line << "\n";
           }
           return kOk;
         }});
}

}  // namespace navrelo::cli
