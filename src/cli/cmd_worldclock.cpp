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
    const calendar::MomentText t = calendar::ParseMoment(typed);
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
  if (ctx.json) return ctx.answer(text::Json::object().set("clocks", list));
  return kOk;
}

}  // namespace

void register_worldclock(Registry& r) {
  Help worldclockHelp{
      .usage = {"[时刻]"},
      .description = "农历时钟工具的四个世界时钟。时刻（默认现在）按本机时区理解；各时钟按系统 tzdata 中该时区的规则\n"
                     "（含夏令时）换算。\n",
      .examples = {"navrelo worldclock",
                    "navrelo worldclock \"2026-07-15 12:00:00\" --json",},
  };
  r.add({"worldclock", "某一时刻北京、伦敦、西雅图与纽约的时间", "", {}, {},
         runWorldClock},
        std::move(worldclockHelp));
}

}  // namespace navrelo::cli
