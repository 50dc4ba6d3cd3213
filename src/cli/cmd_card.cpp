// SPDX-License-Identifier: GPL-3.0-or-later
// navrelo card ["YYYY-MM-DD HH:MM:SS"]: the six lines of the clock tool's calendar card.
#include <ostream>

#include "calendar/moment_text.h"
#include "clock/card.h"
#include "clock/date_time_text.h"
#include "cli/registry.h"
#include "text/json.h"

namespace navrelo::cli {

namespace {

// Runs the card command. It starts from the local current time and, when words are given, replaces
// that with the moment parsed from the words joined by spaces. clock::cardTexts turns the moment
// into the card texts. Plain mode prints them as six lines; --json answers with an object that
// also carries weekend.
int runCard(Context& ctx, const Args& args) {
  clock::Moment m = clock::localNow();
  if (!args.positional.empty()) {
    std::string typed;
    // Words are joined with single spaces, so "2026-12-13" and "01:25:30" parse as one moment.
    for (const auto& p : args.positional) typed += (typed.empty() ? "" : " ") + p;
    // The card shows the lunar date and pillars: the calendar's range.
    const calendar::MomentText t = calendar::ParseMoment(typed);
    if (!t.ok()) return ctx.fail(kBadInput, t.message);
    m = t.moment;
  }
  const clock::CardTexts c = clock::cardTexts(m);
  if (ctx.json) {
    return ctx.answer(text::Json::object()
                   .set("yearMonth", c.yearMonth)
                   .set("day", c.day)
                   .set("weekday", c.weekday)
                   .set("time", c.time)
                   .set("lunar", c.lunar)
                   .set("pillars", c.pillars)
                   .set("weekend", c.weekend));
  } else {
    ctx.out << c.yearMonth << "\n" << c.day << "\n" << c.weekday << "\n" << c.time << "\n" << c.lunar << "\n"
            << c.pillars << "\n";
  }
  return kOk;
}

}  // namespace

// Registers card with its help text; the moment argument is optional.
void register_card(Registry& r) {
  Help cardHelp{
      .usage = {"[时刻]"},
      .description = "输出农历时钟日历卡片的六行：年月、日、星期、时间、农历日期和四柱。不给时刻时用本机的当前时间。\n"
                     "--json 另有 weekend（周末，卡片上日期与星期显示为红色）。\n",
      .examples = {"navrelo card",
                    "navrelo card \"2026-12-13 01:25:30\" --json",},
  };
  r.add({"card", "某一时刻的日历卡片：日期、星期、时间、农历与四柱", "", {}, {},
         runCard},
        std::move(cardHelp));
}

}  // namespace navrelo::cli
