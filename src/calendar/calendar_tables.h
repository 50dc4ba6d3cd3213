// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two constant tables behind ChineseCalendar, generated at build time from our own
// astronomical computation (data/calendar/calendar_gen.cpp). Internal to the calendar.
#include <cstdint>

namespace navrelo::calendar::tables {

inline constexpr int kLunarFirstYear = 1901;
inline constexpr int kLunarYearCount = 149;  // 1901 … 2049
inline constexpr int kTermFirstYear = 1880;
inline constexpr int kTermYearCount = 200;   // 1880 … 2079

struct LunarYearEntry {
  uint16_t word;   // month sizes from bit 15 down in calendar order (leap month after month `leap`); 1 = 30 days
  uint8_t leap;    // 0 = no leap month, else the leap month follows month `leap`
  int32_t startDay;  // first day of the lunar year, days since 1970-01-01
};

struct TermRecord {
  uint8_t month, day, hour, minute, second;  // China Standard Time
};

extern const LunarYearEntry kLunarYears[kLunarYearCount];
// Rows by Gregorian year; positions 小寒 大寒 立春 … 大雪 冬至.
extern const TermRecord kSolarTerms[kTermYearCount][24];

}  // namespace navrelo::calendar::tables
