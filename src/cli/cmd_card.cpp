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

int runCard(Context& ctx, const Args& args) {
  clock::Moment m = clock::localNow();
  if (!args.positional.empty()) {
    std::string typed;
    for (const auto& p : args.positional) typed += (typed.empty() ? "" : " ") + p;
    // The card shows the lunar date and pillars: the calendar's range.
    const calendar::MomentText t = calendar::ReadMoment(typed);
    if (!t.ok()) return ctx.fail(kBadInput, t.message);
    m = t.moment;
  }
  const clock::CardTexts c = clock::cardTexts(m);
  if (ctx.json) {
    ctx.out << text::Json::object()
                   .set("ok", true)
                   .set("yearMonth", c.yearMonth)
                   .set("day", c.day)
                   .set("weekday", c.weekday)
                   .set("time", c.time)
                   .set("lunar", c.lunar)
                   .set("pillars", c.pillars)
                   .set("weekend", c.weekend)
                   .dump()
            << "\n";
  } else {
    ctx.out << c.yearMonth << "\n" << c.day << "\n" << c.weekday << "\n" << c.time << "\n" << c.lunar << "\n"
            << c.pillars << "\n";
  }
  return kOk;
}

}  // namespace

void register_card(Registry& r) {
  r.add({"card", "the calendar card of a moment: date, weekday, time, lunar date, four pillars",
         "Usage: navrelo card [\"YYYY-MM-DD HH:MM:SS\"] [--json]\n"
         "  The six lines of the lunar clock's calendar card for the moment (default: now, in\n"
         "  the computer's local time): year and month, day, weekday, time, the lunar date and\n"
         "  the four pillars. --json adds \"weekend\" (the day and weekday are shown in red).\n",
         {}, {},
         runCard});
}

}  // namespace navrelo::cli
