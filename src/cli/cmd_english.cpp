// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo english`: English given names whose initial is the initial of the given name's reading.
#include <ostream>

#include "calendar/moment_text.h"
#include "cli/registry.h"
#include "domain/sex.h"
#include "text/json.h"
#include "text/utf8.h"
#include "tools/english_names.h"

namespace navrelo::cli {

namespace {

// Registers english, which takes the initial of the given name's reading and lists English names
// of the chosen sex that start with that letter. Checks run in this order: unknown options, extra
// words, a missing name, the sex, then a name that is not Han or is longer than three characters.
// After the checks, tools supplies the letter and the names. The local fail wrapper converts an
// int code to ExitCode for ctx.fail.
int fail(Context& ctx, int code, const std::string& message) { return ctx.fail(static_cast<ExitCode>(code), message); }

}  // namespace

void register_english(Registry& r) {
  Help englishHelp{
      .usage = {"--given 名 --sex 男|女"},
      .description = "取名字第一个字拼音的首字母（伟 wěi → W），列出该性别以此字母开头的英文名，附中文译名、来源和含义。\n",
      .options = {
          {"--given", "名", "中文名（一到三个汉字，必填）"},
          {"--sex", "男|女", "性别（必填）"},
      },
      .examples = {"navrelo english --given 伟 --sex 男",
                    "navrelo english --given 芳 --sex 女 --json",},
  };
  r.add({"english", "按中文名读音首字母推荐英文名", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           // Only --given, --sex and --data-root are accepted; the first other option found is
           // named in the refusal.
           for (const auto& [name, value] : args.options)
             if (name != "--given" && name != "--sex" && name != "--data-root") return fail(ctx, kBadInput, "未知选项 " + name);
           if (!args.positional.empty()) return fail(ctx, kBadInput, "多余的参数 " + calendar::QuotedInput(args.positional[0]));
           const std::string given = text::removeSpaces(args.valueOr("--given", ""));
           if (given.empty()) return fail(ctx, kBadInput, "请输入名字（--given）");
           const std::string sex = args.valueOr("--sex", "");
           // The received value is quoted only when --sex was given, so a missing option gets the
           // shorter message.
           if (!domain::parseSex(sex)) return fail(ctx, kBadInput, "--sex 只能是 男 或 女" + (args.has("--sex") ? "，收到：" + calendar::QuotedInput(sex) : std::string()));
           if (!text::isAllHan(given) || text::length(given) > 3)
             return fail(ctx, kBadInput, "--given 应为一到三个汉字的名字，收到：" + calendar::QuotedInput(given));
           auto letter = tools::EnglishKeyLetter(given);
           // A name whose reading cannot be found has no letter and is refused.
           if (!letter) return fail(ctx, kBadInput, "查不到" + calendar::QuotedInput(given) + "的拼音，无法确定首字母");
           // parseSex is called again to pick the list: true for Sex::Boy and false otherwise.
           auto names = tools::EnglishNamesStartingWith(domain::parseSex(sex) == domain::Sex::Boy, *letter);
           if (ctx.json) {
             auto list = text::Json::array();
             for (const auto& n : names)
               list.push(text::Json::object()
                             .set("name", n.name)
                             .set("chinese", n.chinese)
                             .set("origin", n.origin)
                             .set("meaning", n.meaning));
             return ctx.answer(text::Json::object().set("letter", std::string(1, *letter)).set("names", std::move(list)));
           } else {
             for (const auto& n : names) ctx.out << n.line << "\n";
           }
           return kOk;
         }},
        std::move(englishHelp));
}

}  // namespace navrelo::cli
