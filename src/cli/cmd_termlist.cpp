// SPDX-License-Identifier: GPL-3.0-or-later
// navrelo termlist YEAR: the clock tool's list of the 24 solar terms of a year.
#include <charconv>
#include <ostream>

#include "calendar/chinese_calendar.h"
#include "calendar/moment_text.h"
#include "clock/card.h"
#include "cli/registry.h"
#include "text/json.h"

namespace navrelo::cli {

namespace {

int runTermList(Context& ctx, const Args& args) {
  if (args.positional.size() != 1) return ctx.fail(kBadInput, "请给出一个年份，例如 navrelo termlist 2026");
  const calendar::NumberText y =
      calendar::ReadNumberIn(args.positional[0], calendar::kFirstTermYear, calendar::kLastTermYear, "年份");
  if (!y.value) return ctx.fail(kBadInput, y.message);
  const int year = static_cast<int>(*y.value);
  text::Json list = text::Json::array();
  for (const auto& item : clock::solarTermList(year)) {
    if (ctx.json)
      list.push(item);
    else
      ctx.out << item << "\n";
  }
  if (ctx.json) ctx.out << text::Json::object().set("ok", true).set("items", list).dump() << "\n";
  return kOk;
}

}  // namespace

void register_termlist(Registry& r) {
  r.add({"termlist", "the 24 solar terms of a year as the lunar clock lists them",
         "Usage: navrelo termlist YEAR [--json]\n"
         "  立春 … 冬至 of YEAR, then the 小寒 and 大寒 of its January, each as name:moment\n"
         "  (China Standard Time, e.g. 立春:2026年2月4日4时2分8秒). Years 1880-2079.\n",
         {}, {},
         runTermList});
}

}  // namespace navrelo::cli
