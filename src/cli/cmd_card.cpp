// navrelo card ["YYYY-MM-DD HH:MM:SS"]: the six lines of the clock tool's calendar card.
#include <ostream>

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
    const auto parsed = clock::parseNumericMoment(typed);
    if (!parsed) {
      const std::string why = "无法识别的时间“" + typed + "”，请写成 \"YYYY-MM-DD HH:MM:SS\"";
      if (ctx.json) ctx.out << text::Json::object().set("ok", false).set("error", why).dump() << "\n";
      ctx.err << "navrelo card: " << why << "\n";
      return kBadInput;
    }
    m = *parsed;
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
