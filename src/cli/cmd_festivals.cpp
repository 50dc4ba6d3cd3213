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
  if (ctx.json) ctx.out << list.dump() << "\n";
  return kOk;
}

}  // namespace

void register_festivals(Registry& r) {
  r.add({"festivals", "the festivals of a year with their dates",
         "Usage: navrelo festivals YYYY [--json]\n"
         "  Lunar festivals (春节 … 除夕), 清明节 and 冬至 from the solar terms, and the main\n"
         "  Gregorian ones, in date order, for the years 1902-2048.\n",
         {}, {},
         runFestivals});
}

}  // namespace navrelo::cli
