// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo festivals YYYY`: the festivals of a Gregorian year in date order.
#include "cli/tools_common.h"
#include "tools/festivals.h"

namespace navrelo::cli {

namespace {

int runFestivals(Context& ctx, const Args& args) {
  const auto year = args.positional.size() == 1 ? tools_cli::number(args.positional[0], 4) : std::nullopt;
  if (!year) return tools_cli::refuse(ctx, "festivals", "请给出年份，例如 navrelo festivals 2026");
  const tools::FestivalYear f = tools::FestivalsOfYear(*year);
  if (!f.ok()) return tools_cli::refuse(ctx, "festivals", f.error);
  text::Json list = text::Json::array();
  for (const tools::Festival& x : f.festivals) {
    if (ctx.json)
      list.push(text::Json::object().set("name", x.name).set("date", tools::IsoDate(x.date)));
    else
      ctx.out << tools::IsoDate(x.date) << "\t" << x.name << "\n";
  }
  if (ctx.json) return ctx.answer(text::Json::object().set("year", *year).set("festivals", std::move(list)));
  return kOk;
}

}  // namespace

void register_festivals(Registry& r) {
  Help festivalsHelp{
      .usage = {"年份"},
      .description = "按日期顺序列出农历节日（春节……除夕）、按节气定的清明与冬至，以及主要的公历节日。\n"
                     "支持 1902 至 2048 年。\n",
      .examples = {"navrelo festivals 2026",
                    "navrelo festivals 2027 --json",},
  };
  r.add({"festivals", "一年的节日及日期", "", {}, {},
         runFestivals},
        std::move(festivalsHelp));
}

}  // namespace navrelo::cli
