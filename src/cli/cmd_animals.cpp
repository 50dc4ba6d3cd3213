// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo animals`: the 生肖纪年 table, years 1900-2103 under their animals.
#include "calendar/moment_text.h"
#include "cli/tools_common.h"
#include "divination/zodiac.h"

namespace navrelo::cli {

void register_animals(Registry& r) {
  r.add({"animals", "the 生肖纪年 table (1900-2103 under the twelve animals)",
         "Usage: navrelo animals [--json]\n"
         "  The animals, their branches, then the years 1900-2103 in rows of twelve. --json:\n"
         "  {\"text\":\"…\"} with the CR LF line ends the tools page shows.\n",
         {}, {},
         [](Context& ctx, const Args& args) {
           if (!args.positional.empty())
             return tools_cli::refuse(ctx, "animals", "不需要参数，收到：" + calendar::QuotedInput(args.positional[0]));
           const std::string table = divination::AnimalYearTable();
           if (ctx.json)
             ctx.out << text::Json::object().set("text", table).dump() << "\n";
           else
             ctx.out << tools_cli::unixLines(table);
           return static_cast<int>(kOk);
         }});
}

}  // namespace navrelo::cli
