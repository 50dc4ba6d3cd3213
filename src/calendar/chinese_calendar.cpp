// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/chinese_calendar.h"

#include <algorithm>
#include <cstdio>

#include "calendar/calendar_tables.h"
#include "domain/ganzhi.h"

namespace navrelo::calendar {

namespace {

using tables::kLunarYears;
using tables::kSolarTerms;

// Table order: position 1 = 小寒 … 24 = 冬至.
constexpr const char* kTermNames[24] = {"小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
                                        "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
                                        "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

constexpr int kDaysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Day number of 1901-01-01 (day pillar origin, 己卯 = 16).
constexpr long kDayPillarOrigin = -25202;

using domain::Branch;
using domain::Ganzhi;
using domain::Stem;

// Stem number of sexagenary index n, e.g. 38 gives 8.
constexpr int stemOf(int n) { return Ganzhi{n}.stem().number; }
constexpr int pairIndex(int stem, int branch) { return Ganzhi::of(Stem{stem}, Branch{branch}).number; }

// Moment's defaulted <=> compares year, month, day, hour, minute, second in that order, so for
// valid moments this is a chronological range check.
bool inSupportedRange(const Moment& m) { return m >= kFirstSupportedMoment && m <= kLastSupportedMoment; }

bool validMoment(const Moment& m) {
  return isValidDate(m.year, m.month, m.day) && m.hour >= 0 && m.hour <= 23 && m.minute >= 0 &&
         m.minute <= 59 && m.second >= 0 && m.second <= 59;
}

// Month sizes of a lunar year in calendar order (leap month right after month `leap`).
int monthCount(const tables::LunarYearEntry& e) { return e.leap ? 13 : 12; }
// Slot i reads bit 15−i, so slot 0 is bit 15 and a 13th (leap) slot is bit 3; a set bit means 30
// days.
int monthSizeAt(const tables::LunarYearEntry& e, int i) { return (e.word >> (15 - i)) & 1 ? 30 : 29; }

// Governing term position 0–24 of a moment (0: after last year's 冬至, before this 小寒).
int governingPosition(const Moment& m) {
  // The row is m.year−1880; callers first check the supported range (1901–2048), which lies inside
  // the term table.
  const tables::TermRecord* row = kSolarTerms[m.year - tables::kTermFirstYear];
  int p = 0;
  // Positions are scanned in date order; the first term still ahead of the moment ends the scan.
  // On a term's own day, the term counts only once its clock time is reached; for example, a
  // moment on the day of position 3 but before its time gives 2.
  for (int pos = 1; pos <= 24; ++pos) {
    const tables::TermRecord& t = row[pos - 1];
    if (t.month < m.month || (t.month == m.month && t.day < m.day)) {
      p = pos;  // an earlier term day: it counts whatever its time
      continue;
    }
    if (t.month == m.month && t.day == m.day) {
      const int at = t.hour * 3600 + t.minute * 60 + t.second;
      const int now = m.hour * 3600 + m.minute * 60 + m.second;
      p = now >= at ? pos : pos - 1;
    }
    break;
  }
  return p;
}

const tables::LunarYearEntry* lunarEntry(int lunarYear) {
  // Years outside the table give nullptr; the public callers turn this into 0, false or ZeroDate.
  if (lunarYear < kFirstLunarYear || lunarYear > kLastLunarYear) return nullptr;
  return &kLunarYears[lunarYear - kFirstLunarYear];
}

// Calendar-order slot of (month, leap) in a lunar year; -1 when it does not exist.
int slotOf(const tables::LunarYearEntry& e, int month, bool leap) {
  // Example with leap = 4: month 3 gives slot 2, month 4 slot 3, leap 4 slot 4 and month 5 slot 5.
  // A leap request for any other month gives −1.
  if (month < 1 || month > 12) return -1;
  if (leap) return e.leap == month ? month : -1;
  return e.leap && month > e.leap ? month : month - 1;
}

}  // namespace

bool isValidDate(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

int daysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  // Gregorian rule: 1900 has 28 days in February, 2000 has 29.
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kDaysIn[month - 1];
}

long daysFromCivil(int y, int m, int d) {
  // March is taken as the first month of the year, so the leap day falls at the end. Trace for
  // 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe 135080, and 4·146097 + 135080 − 719468 = 0.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The exact inverse of daysFromCivil. The hour, minute and second keep Moment's defaults of 0, so
// the result is midnight.
Moment civilFromDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  Moment r;
  r.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  r.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the computational year that began the March before, hence the
  // +1.
  r.year = static_cast<int>(yoe + era * 400 + (r.month <= 2));
  return r;
}

std::string formatMoment(const Moment& m) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", m.year, m.month, m.day, m.hour, m.minute,
                m.second);
  return buf;
}

bool ChineseCalendar::toLunarDate(const Moment& m, LunarDate& out) {
  out = LunarDate{};
  // Years after 2048 are refused even though the table holds 2049.
  if (!isValidDate(m.year, m.month, m.day) || m.year > kLastSupportedMoment.year) return false;
  const long day = daysFromCivil(m.year, m.month, m.day);
  if (day < kLunarYears[0].startDay) return false;
  // Last lunar year starting on or before the day.
  const auto* it = std::upper_bound(std::begin(kLunarYears), std::end(kLunarYears), day,
                                    [](long d, const tables::LunarYearEntry& e) { return d < e.startDay; });
  const tables::LunarYearEntry& e = *(it - 1);
  long n = day - e.startDay;
  int month = 0;
  for (int i = 0; i < monthCount(e); ++i) {
    // The leap month has slot index e.leap and does not advance the month count, so it carries the
    // number of the month before it: with leap 4, slot 4 gives month 4 with leap set to true.
    const bool leap = e.leap && i == e.leap;
    if (!leap) ++month;
    const int size = monthSizeAt(e, i);
    if (n < size) {
      // The lunar year is recovered from the entry's position in the table.
      out = {kFirstLunarYear + static_cast<int>(&e - kLunarYears), month, static_cast<int>(n) + 1, leap};
      return true;
    }
    n -= size;
  }
  return false;  // not reached: every supported day lies inside a tabled year
}

std::string ChineseCalendar::ganzhiName(SexagenaryIndex n) {
  const auto [stem, branch] = Ganzhi{n}.parts();
  return std::string(stem) + std::string(branch);
}

bool ChineseCalendar::fourPillarIndices(const Moment& m, PillarIndices& out) {
  out = {0, 0, 0, 0};
  if (!validMoment(m) || !inSupportedRange(m)) return false;

  const int p = governingPosition(m);

  // The year pillar is ((y−1901) % 60 + 37) % 60 + 1. For 1901 this gives 38, which is stem 8 and
  // branch 2 (辛丑).
  const int g = (m.year - 1901) % 60;
  int year = g <= 22 ? g + 38 : g - 22;
  // Positions 0–2 (before 立春) still belong to the previous year's pillar; 1 wraps to 60.
  if (p <= 2) year = year == 1 ? 60 : year - 1;

  // The branch advances at each odd position (the 节 terms). p = 1 or 2 gives 2 (丑), p = 3 (立春)
  // gives 3 (寅), p = 23 or 24 and p = 0 give 1 (子).
  const int monthBranch = p == 0 ? 1 : ((p + 1) / 2) % 12 + 1;
  const int monthStem = domain::monthStemOf(Stem{stemOf(year)}, Branch{monthBranch}).number;

  const long n = daysFromCivil(m.year, m.month, m.day) - kDayPillarOrigin;
  const int r = static_cast<int>(n % 60);
  // Equal to (r+15) % 60 + 1. n is never negative in the supported range, and r = 0 gives 16, the
  // pillar of 1901-01-01.
  int day = r <= 44 ? r + 16 : r - 44;
  // From 23:00 the day pillar already belongs to the next day; 60 wraps to 1.
  if (m.hour == 23) day = day % 60 + 1;

  // 23:00 and 0:00 give 子 (1), 1–2 give 丑 (2), and so on up to 21–22, which give 亥 (12).
  const int hourBranch = (m.hour == 0 || m.hour == 23) ? 1 : (m.hour - 1) / 2 + 2;
  const int hourStem = domain::hourStemOf(Stem{stemOf(day)}, Branch{hourBranch}).number;

  out = {year, pairIndex(monthStem, monthBranch), day, pairIndex(hourStem, hourBranch)};
  return true;
}

bool ChineseCalendar::fourPillarTexts(const Moment& m, PillarTexts& out) {
  PillarIndices idx;
  const bool ok = fourPillarIndices(m, idx);
  // On failure, the zeroed indices become four empty texts, as the header promises.
  for (int i = 0; i < 4; ++i) out[i] = ganzhiName(idx[i]);
  return ok;
}

std::string ChineseCalendar::nayinOf(std::string_view pillar) { return nayinOf(indexOf(pillar)); }

std::string ChineseCalendar::nayinOf(SexagenaryIndex n) { return std::string(Ganzhi{n}.nayin()); }

Moment ChineseCalendar::solarTermMoment(int year, int n) {
  if (year < kFirstTermYear || year > kLastTermYear || n < 1 || n > 24) return ZeroDate;
  // External numbering starts at 立春, so n = 1 becomes table position 3, while 23 and 24 become
  // positions 1 and 2 of the same year's row (January).
  const int pos = n <= 22 ? n + 2 : n - 22;
  const tables::TermRecord& t = kSolarTerms[year - kFirstTermYear][pos - 1];
  return {year, t.month, t.day, t.hour, t.minute, t.second};
}

std::string ChineseCalendar::solarTermName(int n) {
  if (n < 1 || n > 24) return "";
  return termNameAtPosition(n <= 22 ? n + 2 : n - 22);
}

std::string ChineseCalendar::termNameAtPosition(int p) {
  if (p < 1 || p > 24) return "";
  return kTermNames[p - 1];
}

int ChineseCalendar::leapMonthOf(int lunarYear) {
  const auto* e = lunarEntry(lunarYear);
  return e ? e->leap : 0;
}

int ChineseCalendar::lunarMonthDays(int lunarYear, int month, bool leap) {
  const auto* e = lunarEntry(lunarYear);
  if (!e) return 0;
  const int slot = slotOf(*e, month, leap);
  return slot < 0 ? 0 : monthSizeAt(*e, slot);
}

Moment ChineseCalendar::lunarNewYear(int lunarYear) {
  const auto* e = lunarEntry(lunarYear);
  return e ? civilFromDays(e->startDay) : ZeroDate;
}

bool ChineseCalendar::fromLunarDate(const LunarDate& d, Moment& out) {
  out = ZeroDate;
  const auto* e = lunarEntry(d.year);
  if (!e) return false;
  const int slot = slotOf(*e, d.month, d.leap);
  if (slot < 0 || d.day < 1 || d.day > monthSizeAt(*e, slot)) return false;
  long day = e->startDay + d.day - 1;
  // The sizes of all slots before the target are added to the year's first day; slot 2, for
  // example, adds slots 0 and 1.
  for (int i = 0; i < slot; ++i) day += monthSizeAt(*e, i);
  out = civilFromDays(day);
  return true;
}

std::string ChineseCalendar::stemName(int stem) { return std::string(Stem{stem}.text()); }

std::string ChineseCalendar::branchName(int branch) { return std::string(Branch{branch}.text()); }

SexagenaryIndex ChineseCalendar::indexOf(int stem, int branch) { return pairIndex(stem, branch); }

SexagenaryIndex ChineseCalendar::indexOf(std::string_view pillar) { return domain::ganzhiFromText(pillar).number; }

}  // namespace navrelo::calendar
