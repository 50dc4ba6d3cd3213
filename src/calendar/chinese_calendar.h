// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ChineseCalendar: Gregorian moment -> lunar date, the four sexagenary pillars, 纳音, and the
// moments of the 24 solar terms.
//
// Everything here is a pure function of its arguments and two constant tables that the build
// computes with ERFA (data/calendar/calendar_gen.cpp): lunar years 1901–2049 and solar terms
// 1880–2079 in China Standard Time to the second (lunar days are counted in UTC+8, and in
// Beijing mean time for 1912–1928, as that era's calendar was published). No call allocates
// except the ones returning std::string, none touches global mutable state, all are safe from
// any thread.
//
// Conventions shared with every caller:
//  - Moments are local civil time exactly as entered; no time-zone or solar-time correction.
//  - Stems 甲…癸 are numbered 1–10, branches 子…亥 1–12.
//  - A SexagenaryIndex n (1–60) has stem (n−1)%10+1 and branch (n−1)%12+1: 1 = 甲子, 60 = 癸亥.
//  - A pillar text is two characters (UTF-8): stem first, branch last.
//  - Failures never throw: out-of-range input gives the failure flag together with empty texts,
//    zero numbers or ZeroDate.
#include <array>
#include <compare>
#include <string>
#include <string_view>

namespace navrelo::calendar {

// A Gregorian moment (proleptic calendar). Fields are plain numbers; validity is checked by the
// operations, not by the type.
struct Moment {
  int year = 100;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  auto operator<=>(const Moment&) const = default;
};

// "No date": what a failed text-to-date conversion and an out-of-range solar-term query give.
inline constexpr Moment ZeroDate{100, 1, 1, 0, 0, 0};

// Lunar date. `year` is the Gregorian year in which that lunar year begins. The failure value is
// all zeros (the birth-chart page prints month and day 0).
struct LunarDate {
  int year = 0;
  int month = 0;  // 1–12
  int day = 0;    // 1–30
  bool leap = false;
  auto operator<=>(const LunarDate&) const = default;
};

using SexagenaryIndex = int;                  // 1–60, 0 = none
using PillarTexts = std::array<std::string, 4>;  // year, month, day, hour
using PillarIndices = std::array<SexagenaryIndex, 4>;

// Ranges.
inline constexpr Moment kFirstSupportedMoment{1901, 2, 19, 0, 0, 0};
inline constexpr Moment kLastSupportedMoment{2048, 12, 31, 23, 59, 59};
inline constexpr int kFirstTermYear = 1880;
inline constexpr int kLastTermYear = 2079;
inline constexpr int kFirstLunarYear = 1901;
inline constexpr int kLastLunarYear = 2049;

class ChineseCalendar {
 public:
  // Lunar date of the moment's date (time ignored). False, with `out` zeroed, for dates before
  // 1901-02-19, after 2048 or impossible (2016-02-30).
  static bool toLunarDate(const Moment& m, LunarDate& out);

  // "甲子" … "癸亥"; "" outside 1–60.
  static std::string ganzhiName(SexagenaryIndex n);

  // The four pillars (year changes at 立春, month at the 节 terms, day at 23:00, two-hour hour
  // pillars). False, with four empty texts / zeros, when the moment is outside
  // 1901-02-19 00:00:00 … 2048-12-31 23:59:59 or is not a valid date and time.
  static bool fourPillarTexts(const Moment& m, PillarTexts& out);
  static bool fourPillarIndices(const Moment& m, PillarIndices& out);

  // 纳音 of a pillar text ("甲辰" -> "佛灯火"); "" for any text that is not one of the sixty pairs.
  static std::string nayinOf(std::string_view pillar);
  // 纳音 of an index; "" outside 1–60.
  static std::string nayinOf(SexagenaryIndex n);

  // Moment of solar term n of Gregorian year `year`, China Standard Time to the second.
  // n: 1 = 立春, 2 = 雨水, … 22 = 冬至, 23 = 小寒, 24 = 大寒 (23 and 24 are January of the same
  // year). ZeroDate for a year outside 1880–2079 or n outside 1–24.
  static Moment solarTermMoment(int year, int n);
  // Name of term n in the numbering above; "" outside 1–24.
  static std::string solarTermName(int n);

  // Table access for calendar views (lunar clock, month grids).
  // Name of table position p (1 = 小寒 … 24 = 冬至); "" outside 1–24.
  static std::string termNameAtPosition(int p);
  // 0 when the lunar year has no leap month (or is outside 1901–2049); else the leap month
  // follows that month.
  static int leapMonthOf(int lunarYear);
  // 29 or 30; 0 when the month does not exist (outside the table, or leap=true for a month
  // that has no leap).
  static int lunarMonthDays(int lunarYear, int month, bool leap);
  // Gregorian date of lunar 1/1 of `lunarYear`; ZeroDate outside 1901–2049.
  static Moment lunarNewYear(int lunarYear);
  // Gregorian date of a lunar date (the inverse of toLunarDate); false when the lunar date does
  // not exist in the table.
  static bool fromLunarDate(const LunarDate& d, Moment& out);

  // Stem and branch names and numbering helpers.
  static std::string stemName(int stem);      // 1–10 -> 甲…癸, else ""
  static std::string branchName(int branch);  // 1–12 -> 子…亥, else ""
  // Index of the pair (stem, branch); 0 when the pair is not in the cycle (parities differ) or
  // out of range.
  static SexagenaryIndex indexOf(int stem, int branch);
  // Index of a two-character pillar text; 0 for anything else.
  static SexagenaryIndex indexOf(std::string_view pillar);
};

// Date helpers used by the calendar and its callers.
bool isValidDate(int year, int month, int day);
int daysInMonth(int year, int month);          // 0 for a month outside 1–12
long daysFromCivil(int year, int month, int day);  // days since 1970-01-01
Moment civilFromDays(long days);               // midnight of that day
// "YYYY-MM-DD HH:MM:SS".
std::string formatMoment(const Moment& m);

}  // namespace navrelo::calendar
