// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo almanac YYYY-MM`: every day of a month with its lunar date, day pillar, 值神 and
// 黄道/黑道 spirit.
#include "cli/tools_common.h"
#include "tools/almanac.h"
#include "tools/festivals.h"

namespace navrelo::cli {

namespace {

int runAlmanac(Context& ctx, const Args& args) {
  const std::string s = args.positional.size() == 1 ? args.positional[0] : "";
  const auto dash = s.find('-');
  const auto year = dash == std::string::npos ? std::nullopt : tools_cli::number(s.substr(0, dash), 4);
  const auto month = dash == std::string::npos ? std::nullopt : tools_cli::number(s.substr(dash + 1), 2);
  if (!year || !month) return tools_cli::refuse(ctx, "almanac", "请给出月份，格式为 YYYY-MM，例如 2026-12");
  const tools::AlmanacMonth m = tools::MonthAlmanac(*year, *month);
  if (!m.ok()) return tools_cli::refuse(ctx, "almanac", m.error);
  text::Json list = text::Json::array();
  for (const tools::AlmanacDay& d : m.days) {
    if (ctx.json)
      list.push(text::Json::object()
                    .set("date", tools::IsoDate(d.date))
                    .set("lunar", d.lunar)
                    .set("dayPillar", d.pillar)
                    .set("dayOfficer", d.zhishen)
                    .set("spirit", d.spirit)
                    .set("auspicious", d.huangdao));
    else
      ctx.out << tools::IsoDate(d.date) << "\t" << d.lunar << "\t" << d.pillar << "\t" << d.zhishen << "\t"
              << d.spirit << "\t" << (d.huangdao ? "黄道" : "黑道") << "\n";
  }
  if (ctx.json) return ctx.answer(text::Json::object().set("month", s).set("days", std::move(list)));
  return kOk;
}

}  // namespace

void register_almanac(Registry& r) {
  Help almanacHelp{
      .usage = {"YYYY-MM"},
      .description = "列出该月每一天：公历日期、农历日期、日柱、值神（建、除……闭）、当日神煞，以及黄道或黑道。\n"
                     "月份以节气的“节”为界，交节当天属于新的月份。支持 1901-03 至 2048-12。\n",
      .examples = {"navrelo almanac 2026-12",
                    "navrelo almanac 2027-01 --json",},
  };
  r.add({"almanac", "黄道吉日：一个月每天的农历、日柱、值神与黄道黑道", "", {}, {},
         runAlmanac},
        std::move(almanacHelp));
}

}  // namespace navrelo::cli
