// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo almanac YYYY-MM`: every day of a month with its lunar date, day pillar, 值神 and
// 黄道/黑道 spirit; `navrelo almanac FROM TO`: the same rows for every day of a range.
#include "cli/date_range.h"
#include "cli/tools_common.h"
#include "tools/almanac.h"
#include "tools/festivals.h"

namespace navrelo::cli {

namespace {

// This is the object for one day in single-month `--json` output. "auspicious" is `huangdao` as a
// JSON boolean.
text::Json dayJson(const tools::AlmanacDay& d) {
  return text::Json::object()
      .set("date", tools::IsoDate(d.date))
      .set("lunar", d.lunar)
      .set("dayPillar", d.pillar)
      .set("dayOfficer", d.zhishen)
      .set("spirit", d.spirit)
      .set("auspicious", d.huangdao);
}

// Fields are separated by tabs, and the last field turns `huangdao` into 黄道 or 黑道.
void dayLine(std::ostream& out, const tools::AlmanacDay& d) {
  out << tools::IsoDate(d.date) << "\t" << d.lunar << "\t" << d.pillar << "\t" << d.zhishen << "\t" << d.spirit
      << "\t" << (d.huangdao ? "黄道" : "黑道") << "\n";
}

// One row per day, month by month: a JSON line each with --json.
int runRange(Context& ctx, const Args& args) {
  // Both ends are bounded by the first and last supported almanac months. Day 31 serves as the
  // upper day bound whatever the month's length.
  const DayRange r = ReadDayRange(args.positional[0], args.positional[1],
                                  {tools::kFirstAlmanacYear, tools::kFirstAlmanacMonth, 1, 0, 0, 0},
                                  {tools::kLastAlmanacYear, tools::kLastAlmanacMonth, 31, 0, 0, 0});
  if (!r.ok()) return tools_cli::refuse(ctx, "almanac", r.message);
  const calendar::Moment a = calendar::civilFromDays(r.first), b = calendar::civilFromDays(r.last);
  // Months are counted as year*12 + month - 1, so one loop crosses year ends. For example, 2026-12
  // is 24323 and the next value, 24324, decodes through at/12 and at%12+1 to 2027-01.
  for (int at = a.year * 12 + a.month - 1; at <= b.year * 12 + b.month - 1; ++at) {
    const tools::AlmanacMonth m = tools::MonthAlmanac(at / 12, at % 12 + 1);
    // A month that fails inside a range that was already accepted ends with `kFailed` instead of
    // the default refusal code.
    if (!m.ok()) return tools_cli::refuse(ctx, "almanac", m.error, kFailed);
    for (const tools::AlmanacDay& d : m.days) {
      const long day = calendar::daysFromCivil(d.date.year, d.date.month, d.date.day);
      // Whole months are fetched, so days before the first day or after the last day of the range
      // are skipped here.
      if (day < r.first || day > r.last) continue;
      // In range mode each day is printed as its own JSON line while the loop runs, not gathered
      // into one answer.
      if (ctx.json)
        JsonLine()
            .text("date", tools::IsoDate(d.date))
            .text("lunar", d.lunar)
            .text("dayPillar", d.pillar)
            .text("dayOfficer", d.zhishen)
            .text("spirit", d.spirit)
            .boolean("auspicious", d.huangdao)
            .print(ctx.out);
      else
        dayLine(ctx.out, d);
    }
  }
  return kOk;
}

int runAlmanac(Context& ctx, const Args& args) {
  if (args.positional.size() == 2) return runRange(ctx, args);
  // With no positional argument the text is empty, so no dash is found and the command is refused.
  const std::string s = args.positional.size() == 1 ? args.positional[0] : "";
  const auto dash = s.find('-');
  // The year is the text before the first '-' and the month is everything after it, both checked
  // by `tools_cli::number`.
  const auto year = dash == std::string::npos ? std::nullopt : tools_cli::number(s.substr(0, dash), 4);
  const auto month = dash == std::string::npos ? std::nullopt : tools_cli::number(s.substr(dash + 1), 2);
  if (!year || !month) return tools_cli::refuse(ctx, "almanac", "请给出月份，格式为 YYYY-MM，例如 2026-12");
  const tools::AlmanacMonth m = tools::MonthAlmanac(*year, *month);
  if (!m.ok()) return tools_cli::refuse(ctx, "almanac", m.error);
  text::Json list = text::Json::array();
  for (const tools::AlmanacDay& d : m.days) {
    if (ctx.json) list.push(dayJson(d));
    else dayLine(ctx.out, d);
  }
  // In JSON mode the single answer holds the month text as typed plus the list of days. In text
  // mode every line has already been printed.
  if (ctx.json) return ctx.answer(text::Json::object().set("month", s).set("days", std::move(list)));
  return kOk;
}

}  // namespace

void register_almanac(Registry& r) {
  Help almanacHelp{
      .usage = {"YYYY-MM", "起始 结束"},
      .description = "列出该月每一天：公历日期、农历日期、日柱、值神（建、除……闭）、当日神煞，以及黄道或黑道。\n"
                     "月份以节气的“节”为界，交节当天属于新的月份。支持 1901-03 至 2048-12。\n"
                     "给出起始与结束（年份、年月或日期）时列出其间每一天，每天一行；加 --json 时每行一个 JSON 对象。\n",
      .examples = {"navrelo almanac 2026-12",
                    "navrelo almanac 2027-01 --json",
                    "navrelo almanac 1901-03 2048 --json",},
  };
  r.add({"almanac", "黄道吉日：一个月每天的农历、日柱、值神与黄道黑道", "", {}, {},
         runAlmanac},
        std::move(almanacHelp));
}

}  // namespace navrelo::cli
