// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo animals`: the 生肖纪年 table, years 1900-2103 under their animals.
#include "calendar/moment_text.h"
#include "cli/tools_common.h"
#include "divination/zodiac.h"

namespace navrelo::cli {

// Registers the animals command, which takes no positional argument and prints the table returned
// by divination::AnimalYearTable. Plain mode writes the table with unix line endings, and --json
// answers with an object whose lines field holds the table split into lines.
void register_animals(Registry& r) {
  Help animalsHelp{
      .usage = {""},
      .description = "先列十二生肖与对应地支，再按十二年一行列出 1900 至 2103 年。\n",
      .examples = {"navrelo animals",
                    "navrelo animals --json",},
  };
  r.add({"animals", "生肖纪年对照表（1900–2103）", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           // Any positional word is refused, and the message quotes only the first one.
           if (!args.positional.empty())
             return tools_cli::refuse(ctx, "animals", "不需要参数，收到：" + calendar::QuotedInput(args.positional[0]));
           const std::string table = divination::AnimalYearTable();
           if (ctx.json)
             return ctx.answer(text::Json::object().set("lines", TextLines(table)));
           else
             ctx.out << tools_cli::unixLines(table);
           return static_cast<int>(kOk);
         }},
        std::move(animalsHelp));
}

}  // namespace navrelo::cli
