// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo zodiac MM-DD`: the star sign of a birthday.
#include "calendar/moment_text.h"
#include "cli/tools_common.h"
#include "divination/zodiac.h"

namespace navrelo::cli {

namespace {

// Any positional count other than exactly one leaves s empty, which has no dash and so gets the
// format message.
int runZodiac(Context& ctx, const Args& args) {
  const std::string s = args.positional.size() == 1 ? args.positional[0] : "";
  const auto dash = s.find('-');
  // Both halves must parse as numbers; without a dash both stay empty and the input is refused as
  // badly formatted.
  const auto month = dash == std::string::npos ? std::nullopt : tools_cli::number(s.substr(0, dash), 2);
  const auto day = dash == std::string::npos ? std::nullopt : tools_cli::number(s.substr(dash + 1), 2);
  if (!month || !day) return tools_cli::refuse(ctx, "zodiac", "请给出生日，格式为 MM-DD，例如 06-21");
  if (*month < 1 || *month > 12) return tools_cli::refuse(ctx, "zodiac", "月份须为01至12，收到：" + calendar::QuotedInput(s));
  // A leap year holds every day of the year: 02-29 is a birthday, 02-30 is none.
  if (!calendar::isValidDate(2000, *month, *day))
    return tools_cli::refuse(ctx, "zodiac", "日期不存在：" + calendar::QuotedInput(s));
  // The sign depends only on month and day, so the year used for the check above does not affect
  // it.
  const divination::ZodiacSign sign = divination::SignOfDate(*month, *day);
  // JSON gives the Chinese name, the number and the English name; plain output prints the same
  // three values separated by tabs.
  if (ctx.json)
    return ctx.answer(text::Json::object()
                          .set("chinese", std::string(sign.chinese))
                          .set("number", sign.number)
                          .set("english", std::string(sign.english)));
  else
    ctx.out << sign.chinese << "\t" << sign.number << "\t" << sign.english << "\n";
  return kOk;
}

}  // namespace

// Registers the zodiac command, which takes one MM-DD birthday.
void register_zodiac(Registry& r) {
  Help zodiacHelp{
      .usage = {"MM-DD"},
      .description = "给出星座的中文名、序号 1–12 和英文名。只比较月和日，02-29 也是生日。\n",
      .examples = {"navrelo zodiac 06-21",
                    "navrelo zodiac 12-25 --json",},
  };
  r.add({"zodiac", "生日所属的星座", "", {}, {},
         runZodiac},
        std::move(zodiacHelp));
}

}  // namespace navrelo::cli
