// SPDX-License-Identifier: GPL-3.0-or-later
// navrelo worldclock ["YYYY-MM-DD HH:MM:SS"]: the clock tool's four world clocks.
#include <ostream>

#include "calendar/moment_text.h"
#include "clock/date_time_text.h"
#include "clock/world_clock.h"
#include "cli/desktop_services.h"
#include "cli/registry.h"
#include "text/json.h"

namespace navrelo::cli {

namespace {

int fail(Context& ctx, int code, const std::string& why) { return ctx.fail(static_cast<ExitCode>(code), why); }

int runWorldClock(Context& ctx, const Args& args) {
  // Time zones come from Qt, which only the desktop program loads.
  const WorldTimeService* tz = worldTimeService();
  if (!tz) return runInDesktopProgram(ctx, "worldclock", "时区支持 (Qt Core)");
  long long instant = tz->utcNow();
  if (!args.positional.empty()) {
    std::string typed;
    for (const auto& p : args.positional) typed += (typed.empty() ? "" : " ") + p;
    // Zone rules are known for the years the system's tzdata covers; the calendar's range is well within.
    const calendar::MomentText t = calendar::ReadMoment(typed);
    if (!t.ok()) return fail(ctx, kBadInput, t.message);
    const auto utc = tz->utcOfLocal(t.moment);
    if (!utc) return fail(ctx, kBadInput, "这一时刻在本地时区中不存在（夏令时跳过的时间）：" + calendar::QuotedInput(typed));
    instant = *utc;
  }
  const auto texts = tz->worldClockTexts(instant);
  text::Json list = text::Json::array();
  for (size_t i = 0; i < texts.size(); ++i) {
    const auto& z = clock::kWorldClockZones[i];
    if (ctx.json)
      list.push(text::Json::object().set("caption", z.caption).set("zone", z.zoneId).set("text", texts[i]));
    else
      ctx.out << z.caption << texts[i] << "\n";
  }
  if (ctx.json) ctx.out << text::Json::object().set("ok", true).set("clocks", list).dump() << "\n";
  return kOk;
}

}  // namespace

void register_worldclock(Registry& r) {
  r.add({"worldclock", "Beijing, London, Seattle and New York time at a moment",
         "Usage: navrelo worldclock [\"YYYY-MM-DD HH:MM:SS\"] [--json]\n"
         "  The four world clocks of the lunar clock tool. The moment (default: now) is in the\n"
         "  computer's local time zone; each clock uses its zone's rules from the system's tzdata,\n"
         "  summer time included.\n",
         {}, {},
         runWorldClock});
}

}  // namespace navrelo::cli
