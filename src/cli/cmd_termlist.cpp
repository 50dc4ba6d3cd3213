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
  if (ctx.json) return ctx.answer(text::Json::object().set("year", year).set("items", list));
  return kOk;
}

}  // namespace

void register_termlist(Registry& r) {
  Help termlistHelp{
      .usage = {"年份"},
      .description = "依次列出该年立春……冬至，再列其一月的小寒、大寒，每项为“名称:时刻”（北京时间，\n"
                     "例如 立春:2026年2月4日4时2分8秒）。支持 1880 至 2079 年。\n",
      .examples = {"navrelo termlist 2026",
                    "navrelo termlist 2026 --json",},
  };
  r.add({"termlist", "农历时钟工具所列的一年二十四节气", "", {}, {},
         runTermList},
        std::move(termlistHelp));
}

}  // namespace navrelo::cli
