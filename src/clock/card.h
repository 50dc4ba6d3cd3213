// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desk-calendar card, the four-pillar converter, the solar-term list and the lunar names
// the month grid shows.
#include <array>
#include <string>
#include <vector>

#include "calendar/chinese_calendar.h"

namespace navrelo::clock {

using calendar::LunarDate;
using calendar::Moment;

// Lunar year with each digit as a numeral: 2026 -> "二零二六".
std::string lunarYearText(int year);
// 1 "正", 2–9 "二"…"九", 10 "十", 11 "十一", 12 "腊"; "" outside 1–12. A leap month has the
// name of the ordinary month of its number.
std::string lunarMonthName(int month);
// 初一 … 初十, 十一 … 十九, 二十, 廿一 … 廿九, 三十; "" outside 1–30.
std::string lunarDayName(int day);

struct CardTexts {
  std::string yearMonth;  // 透明标签1: "2026年12月"
  std::string day;        // 透明标签2: "13"
  std::string weekday;    // 透明标签3: "星期日"
  std::string time;       // 透明标签4: "01:25:30"
  std::string lunar;      // 透明标签5: "农历:二零二六年十一月初五"
  std::string pillars;    // 透明标签6: "四柱:丙午 庚子 辛酉 己丑"
  bool weekend = false;   // Saturday or Sunday: day and weekday in red
};

// The card of a moment. Outside the calendar's range the lunar and pillar lines say so.
CardTexts cardTexts(const Moment& m);

// The four pillars of a moment joined by single spaces ("丙午 庚子 辛酉 己丑"); for a moment the
// calendar cannot place, a message saying why.
std::string pillarLine(const Moment& m);
// Whether pillarLine() gives pillars (true) or a message.
bool pillarsAvailable(const Moment& m);

// The lunar half's caption: "农历日期:" + year + "年" + month + "月" + day + "日" in plain numbers
// (a leap month is marked 闰). "" for a failed lunar date.
std::string lunarCaption(const LunarDate& d);

// The 24 items of the solar-term list of a Gregorian year: 立春 … 冬至, then the 小寒 and 大寒 of
// that January, each "name:" + DateTimeText of its moment (100年1月1日 outside 1880–2079).
std::vector<std::string> solarTermList(int year);

// What a day of the month grid shows under its Gregorian number: a festival of the year's
// festival list, else the solar term that falls on the day, else the lunar day name ("" outside
// the calendar's range).
struct DayLabel {
  std::string text;
  enum class Kind { LunarDay, SolarTerm, Festival } kind = Kind::LunarDay;
};
DayLabel dayLabel(int year, int month, int day);

}  // namespace navrelo::clock
