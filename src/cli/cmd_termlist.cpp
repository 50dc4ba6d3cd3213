// SPDX-License-Identifier: GPL-3.0-or-later
// navrelo termlist YEAR: the clock tool's list of the 24 solar terms of a year; termlist FROM TO:
// the items whose moment falls in the range, year by year in the same order.
#include <charconv>
#include <ostream>

#include "calendar/chinese_calendar.h"
#include "calendar/moment_text.h"
#include "clock/card.h"
#include "cli/date_range.h"
#include "cli/registry.h"
#include "text/json.h"

namespace navrelo::cli {

namespace {

// Reads the two positional bounds as a day range. The first day of kFirstTermYear and the last day
// of kLastTermYear are passed as the allowed limits.
int runRange(Context& ctx, const Args& args) {
  const DayRange r = ReadDayRange(args.positional[0], args.positional[1], {calendar::kFirstTermYear, 1, 1, 0, 0, 0},
                                  {calendar::kLastTermYear, 12, 31, 0, 0, 0});
  if (!r.ok()) return ctx.fail(kBadInput, r.message);
  // Walks every calendar year the range touches. Each year's item list is built once, then
  // filtered term by term by when each term happens.
  for (int y = calendar::civilFromDays(r.first).year; y <= calendar::civilFromDays(r.last).year; ++y) {
    const std::vector<std::string> items = clock::solarTermList(y);
    // Term n is printed as items[n - 1], so solarTermList and solarTermMoment must number the 24
    // terms in the same order.
    for (int n = 1; n <= 24; ++n) {
      const calendar::Moment t = calendar::ChineseCalendar::solarTermMoment(y, n);
      // Only the day is compared, not the time of day, so a term that falls on r.last at any hour
      // is included.
      const long day = calendar::daysFromCivil(t.year, t.month, t.day);
      if (day < r.first || day > r.last) continue;
      // In JSON mode each item is printed at once as its own line, not gathered into one answer.
      if (ctx.json) JsonLine().number("year", y).text("item", items[n - 1]).print(ctx.out);
      else ctx.out << items[n - 1] << "\n";
    }
  }
  return kOk;
}

// One positional argument means a single year, two mean a range, and any other count is bad input.
int runTermList(Context& ctx, const Args& args) {
  if (args.positional.size() == 2) return runRange(ctx, args);
  if (args.positional.size() != 1) return ctx.fail(kBadInput, "请给出一个年份，例如 navrelo termlist 2026");
  const calendar::NumberText y =
      calendar::ReadNumberIn(args.positional[0], calendar::kFirstTermYear, calendar::kLastTermYear, "年份");
  // An empty value means ReadNumberIn rejected the text or found it outside the supported years;
  // its message is reported as it is.
  if (!y.value) return ctx.fail(kBadInput, y.message);
  const int year = static_cast<int>(*y.value);
  text::Json list = text::Json::array();
  for (const auto& item : clock::solarTermList(year)) {
    if (ctx.json)
      list.push(item);
    else
      ctx.out << item << "\n";
  }
  // In JSON mode the items are gathered and answered as one object at the end; plain output has
  // already been printed line by line.
  if (ctx.json) return ctx.answer(text::Json::object().set("year", year).set("items", list));
  return kOk;
}

}  // namespace

void register_termlist(Registry& r) {
  Help termlistHelp{
      .usage = {"年份", "起始 结束"},
      .description = "依次列出该年立春……冬至，再列其一月的小寒、大寒，每项为“名称:时刻”（北京时间，\n"
                     "例如 立春:2026年2月4日4时2分8秒）。支持 1880 至 2079 年。\n"
                     "给出起始与结束（年份、年月或日期）时逐年按同样的次序列出落在其间的节气；\n"
                     "加 --json 时每行一个 JSON 对象（year、item）。\n",
      .examples = {"navrelo termlist 2026",
                    "navrelo termlist 2026 --json",
                    "navrelo termlist 2020 2030 --json",},
  };
  r.add({"termlist", "农历时钟工具所列的一年二十四节气", "", {}, {},
         runTermList},
        std::move(termlistHelp));
}

}  // namespace navrelo::cli
