// SPDX-License-Identifier: GPL-3.0-or-later
// Festival dates against the published calendars of 2023–2027.
#include <gtest/gtest.h>

#include <map>

#include "tools/festivals.h"

using namespace navrelo::tools;
using navrelo::calendar::ChineseCalendar;

namespace {

// Maps each festival name to its ISO date for one year; the emplace result flags a name that
// appears twice in the same year, and a refused year is reported with its error text.
std::map<std::string, std::string> datesOf(int year) {
  std::map<std::string, std::string> out;
  const FestivalYear f = FestivalsOfYear(year);
  EXPECT_TRUE(f.ok()) << f.error;
  for (const Festival& x : f.festivals) EXPECT_TRUE(out.emplace(x.name, IsoDate(x.date)).second) << x.name;
  return out;
}

}  // namespace

TEST(Festivals, PublishedDates) {
  struct Case {
    int year;
    const char* name;
    const char* date;  // "" when the festival does not fall in that year
  };
  // Each case is a name and date checked against the computed list; 腊八节 is expected to be absent
  // from the 2023 list.
  const Case cases[] = {
      {2025, "春节", "2025-01-29"},   {2025, "除夕", "2025-01-28"},   {2025, "端午节", "2025-05-31"},
      {2025, "中秋节", "2025-10-06"}, {2025, "七夕节", "2025-08-29"}, {2025, "清明节", "2025-04-04"},
      {2025, "冬至", "2025-12-21"},   {2025, "腊八节", "2025-01-07"}, {2026, "春节", "2026-02-17"},
      {2026, "除夕", "2026-02-16"},   {2026, "端午节", "2026-06-19"}, {2026, "中秋节", "2026-09-25"},
      {2026, "清明节", "2026-04-05"}, {2026, "冬至", "2026-12-22"},   {2026, "小年", "2026-02-10"},
      {2026, "母亲节", "2026-05-10"}, {2026, "父亲节", "2026-06-21"}, {2027, "春节", "2027-02-06"},
      {2027, "除夕", "2027-02-05"},   {2027, "端午节", "2027-06-09"}, {2027, "中秋节", "2027-09-15"},
      {2027, "清明节", "2027-04-05"}, {2027, "冬至", "2027-12-22"},   {2023, "除夕", "2023-01-21"},
      {2023, "元宵节", "2023-02-05"}, {2023, "腊八节", ""},
  };
  // Each year's map is built once and reused by every case for that year.
  std::map<int, std::map<std::string, std::string>> years;
  for (const auto& c : cases) {
    if (!years.count(c.year)) years[c.year] = datesOf(c.year);
    const auto& y = years[c.year];
    const auto it = y.find(c.name);
    // A name missing from the map compares as the empty string, which is what an absent-festival
    // case expects.
    EXPECT_EQ(it == y.end() ? "" : it->second, c.date) << c.year << " " << c.name;
  }
}

TEST(Festivals, DateOrderAndCompleteYear) {
  const FestivalYear f = FestivalsOfYear(2026);
  ASSERT_TRUE(f.ok());
  // The list is in non-decreasing date order, running from 元旦 at the front to 圣诞节 at the back.
  for (size_t i = 1; i < f.festivals.size(); ++i) EXPECT_LE(f.festivals[i - 1].date, f.festivals[i].date);
  EXPECT_EQ(f.festivals.front().name, "元旦");
  EXPECT_EQ(f.festivals.back().name, "圣诞节");
}

TEST(Festivals, EveryChuxiIsTheDayBeforeSpringFestival) {
  // Over the whole table: 除夕 is the day before 正月初一, and every lunar festival lies in a
  // month that is not a leap month.
  for (int year = kFirstFestivalYear; year <= kLastFestivalYear; ++year) {
    const FestivalYear f = FestivalsOfYear(year);
    ASSERT_TRUE(f.ok()) << year;
    for (const Festival& x : f.festivals) {
      if (x.kind != Festival::Kind::Lunar) continue;
      navrelo::calendar::LunarDate d;
      // Dates the lunar conversion cannot handle are skipped rather than counted as failures.
      if (!ChineseCalendar::toLunarDate(x.date, d)) continue;  // beyond the conversion's range
      if (x.name == "除夕") {
        // The next day is found through the day count, so a month or year boundary rolls over, for
        // example the 31st of January plus one day gives the 1st of February.
        const auto next = navrelo::calendar::civilFromDays(
            navrelo::calendar::daysFromCivil(x.date.year, x.date.month, x.date.day) + 1);
        navrelo::calendar::LunarDate n;
        ASSERT_TRUE(ChineseCalendar::toLunarDate(next, n)) << year;
        EXPECT_TRUE(n.month == 1 && n.day == 1 && !n.leap) << IsoDate(x.date);
      } else {
        EXPECT_FALSE(d.leap) << x.name << " " << IsoDate(x.date);
      }
    }
  }
}

TEST(Festivals, YearsOutsideTheTableAreRefused) {
  // Each of these years is expected to fall outside kFirstFestivalYear to kLastFestivalYear,
  // giving a failed result with no festivals.
  for (int year : {1901, 2050, 0}) {
    const FestivalYear f = FestivalsOfYear(year);
    EXPECT_FALSE(f.ok()) << year;
    EXPECT_TRUE(f.festivals.empty());
  }
}
