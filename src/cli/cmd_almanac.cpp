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
                    .set("pillar", d.pillar)
                    .set("zhishen", d.zhishen)
                    .set("spirit", d.spirit)
                    .set("huangdao", d.huangdao));
    else
      ctx.out << tools::IsoDate(d.date) << "\t" << d.lunar << "\t" << d.pillar << "\t" << d.zhishen << "\t"
              << d.spirit << "\t" << (d.huangdao ? "黄道" : "黑道") << "\n";
  }
  if (ctx.json) ctx.out << list.dump() << "\n";
  return kOk;
}

}  // namespace

void register_almanac(Registry& r) {
  r.add({"almanac", "黄道吉日: lunar date, day pillar, 值神 and spirit of each day of a month",
         "Usage: navrelo almanac YYYY-MM [--json]\n"
         "  One line per day: date, lunar date, day pillar, 值神 (建 … 闭), spirit and 黄道/黑道.\n"
         "  The month of the 节 terms decides both; the day of a 节 belongs to the new month.\n"
         "  Months 1901-03 to 2048-12.\n",
         {}, {},
         runAlmanac});
}

}  // namespace navrelo::cli
