// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/card.h"

#include "clock/date_time_text.h"
#include "tools/festivals.h"

namespace navrelo::clock {

using calendar::ChineseCalendar;

namespace {

constexpr std::array<const char*, 11> kNumerals = {"零", "一", "二", "三", "四", "五",
                                                    "六", "七", "八", "九", "十"};

bool inRange(const Moment& m) {
  return calendar::isValidDate(m.year, m.month, m.day) && m.hour >= 0 && m.hour <= 23 && m.minute >= 0 &&
         m.minute <= 59 && m.second >= 0 && m.second <= 59 && m >= calendar::kFirstSupportedMoment &&
         m <= calendar::kLastSupportedMoment;
}

}  // namespace

std::string lunarYearText(int year) {
  if (year < 0) return {};
  std::string digits = std::to_string(year), out;
  for (char c : digits) out += kNumerals[c - '0'];
  return out;
}

std::string lunarMonthName(int month) {
  if (month < 1 || month > 12) return {};
  if (month == 1) return "正";
  if (month == 12) return "腊";
  if (month == 11) return "十一";
  return kNumerals[month];
}

std::string lunarDayName(int day) {
  if (day < 1 || day > 30) return {};
  if (day <= 10) return std::string("初") + kNumerals[day];
  if (day < 20) return std::string("十") + kNumerals[day - 10];
  if (day == 20) return "二十";
  if (day < 30) return std::string("廿") + kNumerals[day - 20];
  return "三十";
}

bool pillarsAvailable(const Moment& m) { return inRange(m); }

std::string pillarLine(const Moment& m) {
  calendar::PillarTexts p;
  if (!inRange(m) || !ChineseCalendar::fourPillarTexts(m, p)) {
    if (m.hour < 0 || m.hour > 23 || m.minute < 0 || m.minute > 59 || m.second < 0 || m.second > 59)
      return "时间无效(时0-23, 分秒0-59)";
    return "超出范围(1901年2月19日至2048年12月31日)";
  }
  return p[0] + " " + p[1] + " " + p[2] + " " + p[3];
}

CardTexts cardTexts(const Moment& m) {
  CardTexts c;
  c.yearMonth = std::to_string(m.year) + "年" + std::to_string(m.month) + "月";
  c.day = std::to_string(m.day);
  c.weekday = weekdayName(m);
  c.time = clockText(m);
  const int wd = weekdayOf(m);
  c.weekend = wd == 0 || wd == 6;
  LunarDate d;
  if (ChineseCalendar::toLunarDate(m, d))
    c.lunar = "农历:" + lunarYearText(d.year) + "年" + lunarMonthName(d.month) + "月" + lunarDayName(d.day);
  else
    c.lunar = "农历:超出范围";
  c.pillars = "四柱:" + pillarLine(m);
  return c;
}

std::string lunarCaption(const LunarDate& d) {
  if (d.year == 0) return {};
  return "农历日期:" + std::to_string(d.year) + "年" + (d.leap ? "闰" : "") + std::to_string(d.month) + "月" +
         std::to_string(d.day) + "日";
}

std::vector<std::string> solarTermList(int year) {
  std::vector<std::string> out;
  out.reserve(24);
  for (int n = 1; n <= 24; ++n)
    out.push_back(ChineseCalendar::solarTermName(n) + ":" + dateTimeText(ChineseCalendar::solarTermMoment(year, n)));
  return out;
}

DayLabel dayLabel(int year, int month, int day) {
  const tools::FestivalYear festivals = tools::FestivalsOfYear(year);
  for (const tools::Festival& f : festivals.festivals)
    if (f.date.month == month && f.date.day == day) return {f.name, DayLabel::Kind::Festival};
  for (int n = 1; n <= 24; ++n) {
    const Moment t = ChineseCalendar::solarTermMoment(year, n);
    if (t.month == month && t.day == day && t.year == year) return {ChineseCalendar::solarTermName(n), DayLabel::Kind::SolarTerm};
  }
  LunarDate d;
  if (!ChineseCalendar::toLunarDate({year, month, day, 0, 0, 0}, d)) return {};
  return {lunarDayName(d.day), DayLabel::Kind::LunarDay};
}

}  // namespace navrelo::clock
