// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo festivals YYYY`: the festivals of a Gregorian year in date order;
// `navrelo festivals FROM TO`: those of a range, one row each.
#include "cli/date_range.h"
#include "cli/tools_common.h"
#include "tools/festivals.h"

namespace navrelo::cli {

namespace {

// Builds one {"name","date"} object with the date in ISO form. Only the single-year path uses it,
// and it collects these objects into one array.
text::Json festivalJson(const tools::Festival& x) {
  return text::Json::object().set("name", x.name).set("date", tools::IsoDate(x.date));
}

// Reads both bounds into day numbers and computes every Gregorian year the range touches. It keeps
// only the festivals whose day falls inside the range. For example, 2026-06 to 2027-05-31 computes
// 2026 and 2027, then drops the 2026 festivals before June and the 2027 ones after May.
int runRange(Context& ctx, const Args& args) {
  // The two extra arguments give ReadDayRange the earliest and latest dates of the supported
  // festival years.
  const DayRange r = ReadDayRange(args.positional[0], args.positional[1], {tools::kFirstFestivalYear, 1, 1, 0, 0, 0},
                                  {tools::kLastFestivalYear, 12, 31, 0, 0, 0});
  if (!r.ok()) return tools_cli::refuse(ctx, "festivals", r.message);
  // Both end years are included, because the loop bound is the year of the last day.
  for (int y = calendar::civilFromDays(r.first).year; y <= calendar::civilFromDays(r.last).year; ++y) {
    const tools::FestivalYear f = tools::FestivalsOfYear(y);
    // A failure while computing a year returns kFailed. A bad range above uses the refusal's own
    // code instead.
    if (!f.ok()) return tools_cli::refuse(ctx, "festivals", f.error, kFailed);
    for (const tools::Festival& x : f.festivals) {
      // r.first and r.last are day counts, so each festival date is turned into the same count
      // before comparing.
      const long day = calendar::daysFromCivil(x.date.year, x.date.month, x.date.day);
      if (day < r.first || day > r.last) continue;
      // In JSON mode each festival is printed as its own one-line object as soon as it is found,
      // not gathered into one answer.
      if (ctx.json) JsonLine().text("name", x.name).text("date", tools::IsoDate(x.date)).print(ctx.out);
      else ctx.out << tools::IsoDate(x.date) << "\t" << x.name << "\n";
    }
  }
  return kOk;
}

// With two positionals the command is a range. With exactly one, it is a year of at most four
// digits. Any other count ends in the refusal below.
int runFestivals(Context& ctx, const Args& args) {
  if (args.positional.size() == 2) return runRange(ctx, args);
  const auto year = args.positional.size() == 1 ? tools_cli::number(args.positional[0], 4) : std::nullopt;
  if (!year) return tools_cli::refuse(ctx, "festivals", "请给出年份，例如 navrelo festivals 2026");
  const tools::FestivalYear f = tools::FestivalsOfYear(*year);
  if (!f.ok()) return tools_cli::refuse(ctx, "festivals", f.error);
  text::Json list = text::Json::array();
  for (const tools::Festival& x : f.festivals) {
    if (ctx.json)
      list.push(festivalJson(x));
    else
      ctx.out << tools::IsoDate(x.date) << "\t" << x.name << "\n";
  }
  // JSON mode sends one answer holding the year and the whole list. Text mode has already printed
  // tab-separated rows.
  if (ctx.json) return ctx.answer(text::Json::object().set("year", *year).set("festivals", std::move(list)));
  return kOk;
}

}  // namespace

void register_festivals(Registry& r) {
  Help festivalsHelp{
      .usage = {"年份", "起始 结束"},
      .description = "按日期顺序列出农历节日（春节……除夕）、按节气定的清明与冬至，以及主要的公历节日。\n"
                     "支持 1902 至 2048 年。给出起始与结束（年份、年月或日期）时列出其间的节日，每个一行；\n"
                     "加 --json 时每行一个 JSON 对象。\n",
      .examples = {"navrelo festivals 2026",
                    "navrelo festivals 2027 --json",
                    "navrelo festivals 2026-06 2027-05-31 --json",},
  };
  r.add({"festivals", "一年的节日及日期", "", {}, {},
         runFestivals},
        std::move(festivalsHelp));
}

}  // namespace navrelo::cli
