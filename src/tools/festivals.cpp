// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/festivals.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace navrelo::tools {

namespace {

using calendar::ChineseCalendar;
using calendar::Moment;

struct LunarRule {
  const char* name;
  int month;
  int day;  // 0: the last day of the month
};

// Listed in lunar date order within a year, so festivals that land on one day keep this order
// through the stable sort.
constexpr LunarRule kLunarRules[] = {
    {"春节", 1, 1},    {"元宵节", 1, 15}, {"龙抬头", 2, 2}, {"端午节", 5, 5},  {"七夕节", 7, 7}, {"中元节", 7, 15},
    {"中秋节", 8, 15}, {"重阳节", 9, 9},  {"腊八节", 12, 8}, {"小年", 12, 23}, {"除夕", 12, 0},
};

struct GregorianRule {
  const char* name;
  int month;
  int day;
};

constexpr GregorianRule kGregorianRules[] = {
    {"元旦", 1, 1},      {"情人节", 2, 14},  {"妇女节", 3, 8},  {"植树节", 3, 12},  {"愚人节", 4, 1},
    {"劳动节", 5, 1},    {"青年节", 5, 4},   {"儿童节", 6, 1},  {"建党节", 7, 1},   {"建军节", 8, 1},
    {"教师节", 9, 10},   {"国庆节", 10, 1},  {"平安夜", 12, 24}, {"圣诞节", 12, 25},
};

// Day of the n-th Sunday of a month.
int nthSunday(int year, int month, int n) {
  const long first = calendar::daysFromCivil(year, month, 1);
  // Adding 7 keeps the remainder non-negative for days before 1970. For example, 2024-05-01 is a
  // Wednesday (3), so the first Sunday is 1 + 4 = 5 and the second is 12.
  const int weekday = static_cast<int>(((first % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday; 0 = Sunday
  return 1 + (7 - weekday) % 7 + 7 * (n - 1);
}

// Day number of a lunar date, counted from the year's 正月初一 through the month lengths (a
// leap month follows the month it repeats). Day 0 is the last day of the month; a 腊月 that is
// repeated ends in its leap month. nullopt when the year is outside the table.
std::optional<long> lunarDay(int lunarYear, int month, int day) {
  const Moment newYear = ChineseCalendar::lunarNewYear(lunarYear);
  // ZeroDate marks a lunar year without calendar data.
  if (newYear == calendar::ZeroDate) return std::nullopt;
  const int leap = ChineseCalendar::leapMonthOf(lunarYear);
  long offset = 0;
  // Every month before `month` is added, followed directly by its leap repeat when that month is
  // the leap month.
  for (int m = 1; m < month; ++m) {
    offset += ChineseCalendar::lunarMonthDays(lunarYear, m, false);
    if (leap == m) offset += ChineseCalendar::lunarMonthDays(lunarYear, m, true);
  }
  if (day == 0) {
    day = ChineseCalendar::lunarMonthDays(lunarYear, month, false);
    // When the asked month is repeated, the regular month is skipped and the last day of its leap
    // month is used.
    if (leap == month) {
      offset += day;
      day = ChineseCalendar::lunarMonthDays(lunarYear, month, true);
    }
  }
  // Only a day-0 rule can get here without a positive day, which happens when the month length is
  // not known.
  if (day <= 0) return std::nullopt;
  // 正月初一 gives offset 0 and day 1, which is the new year's own day number.
  return calendar::daysFromCivil(newYear.year, newYear.month, newYear.day) + offset + day - 1;
}

Moment dayOf(const Moment& m) { return {m.year, m.month, m.day, 0, 0, 0}; }

}  // namespace

std::string IsoDate(const Moment& m) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", m.year, m.month, m.day);
  return buf;
}

FestivalYear FestivalsOfYear(int year) {
  FestivalYear out;
  if (year < kFirstFestivalYear || year > kLastFestivalYear) {
    out.error = "年份超出范围：节日大全可查" + std::to_string(kFirstFestivalYear) + "年至" +
                std::to_string(kLastFestivalYear) + "年";
    return out;
  }
  // Clears what was listed so that a failed year carries only its error.
  auto fail = [&out, year] {
    out.festivals.clear();
    out.error = "日历数据不足，无法计算" + std::to_string(year) + "年的节日";
    return out;
  };

  // A lunar year's 除夕 usually falls in the next Gregorian year. Lunar year 2023's 除夕 is
  // 2024-02-09, so it is listed under 2024 and dropped from 2023 by the year check.
  for (int lunarYear : {year - 1, year}) {
    for (const LunarRule& r : kLunarRules) {
      const std::optional<long> day = lunarDay(lunarYear, r.month, r.day);
      if (!day) return fail();
      const Moment m = calendar::civilFromDays(*day);
      if (m.year == year) out.festivals.push_back({r.name, m, Festival::Kind::Lunar});
    }
  }
  for (const auto& [name, n] : {std::pair{"清明节", 5}, std::pair{"冬至", 22}}) {
    const Moment m = ChineseCalendar::solarTermMoment(year, n);
    // A solar term without data fails the whole year; a moment that is found is cut to midnight by
    // dayOf.
    if (m == calendar::ZeroDate) return fail();
    out.festivals.push_back({name, dayOf(m), Festival::Kind::SolarTerm});
  }
  for (const GregorianRule& r : kGregorianRules)
    out.festivals.push_back({r.name, {year, r.month, r.day, 0, 0, 0}, Festival::Kind::Gregorian});
  // The second Sunday of May and the third Sunday of June, both through nthSunday.
  out.festivals.push_back({"母亲节", {year, 5, nthSunday(year, 5, 2), 0, 0, 0}, Festival::Kind::Gregorian});
  out.festivals.push_back({"父亲节", {year, 6, nthSunday(year, 6, 3), 0, 0, 0}, Festival::Kind::Gregorian});

  // The sort is stable, so same-day festivals keep the order in which they were added: lunar,
  // solar-term, fixed Gregorian, 母亲节, then 父亲节.
  std::stable_sort(out.festivals.begin(), out.festivals.end(),
                   [](const Festival& a, const Festival& b) { return a.date < b.date; });
  return out;
}

}  // namespace navrelo::tools
