// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/chinese_calendar.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace navrelo::calendar;
using CC = ChineseCalendar;

namespace {

// Wraps fourPillarTexts so a moment's pillars can be compared directly. The bool result is ignored
// here.
PillarTexts pillars(const Moment& m) {
  PillarTexts t;
  CC::fourPillarTexts(m, t);
  return t;
}

// Gives a minus b in seconds, counting day numbers times 86400 plus the time of day. Both moments
// are read on the same clock.
long secondsBetween(const Moment& a, const Moment& b) {
  auto secs = [](const Moment& m) {
    // The 86400L literal makes the product long, so large day counts times seconds do not overflow
    // an int.
    return daysFromCivil(m.year, m.month, m.day) * 86400L + m.hour * 3600 + m.minute * 60 + m.second;
  };
  return secs(a) - secs(b);
}

}  // namespace

struct PillarCase {
  Moment moment;
  PillarTexts expected;
};

// Each case is year, month, day, hour, minute, second, followed by the expected year, month, day
// and hour pillars.
TEST(FourPillars, KnownMoments) {
  const PillarCase cases[] = {
      // Before and after 立春 on its day.
      {{2016, 2, 4, 17, 0, 0}, {"乙未", "己丑", "丙辰", "丁酉"}},
      {{2016, 2, 4, 18, 0, 0}, {"丙申", "庚寅", "丙辰", "丁酉"}},
      // Before and after 小寒: the 子 month of the old year, then 丑; the year stays 乙未.
      {{2016, 1, 6, 5, 0, 0}, {"乙未", "戊子", "丁亥", "癸卯"}},
      {{2016, 1, 6, 7, 0, 0}, {"乙未", "己丑", "丁亥", "甲辰"}},
      {{2000, 1, 1, 0, 0, 0}, {"己卯", "丙子", "戊午", "壬子"}},
      // 23:00 belongs to the next day: day 己未, hour 甲子.
      {{2000, 1, 1, 23, 0, 0}, {"己卯", "丙子", "己未", "甲子"}},
      {{1901, 2, 19, 0, 0, 0}, {"辛丑", "庚寅", "戊辰", "壬子"}},
      {{1990, 6, 15, 12, 0, 0}, {"庚午", "壬午", "辛亥", "甲午"}},
      {{1924, 3, 1, 12, 0, 0}, {"甲子", "丙寅", "己卯", "庚午"}},
      {{2048, 12, 31, 23, 59, 59}, {"戊辰", "甲子", "丙子", "戊子"}},
  };
  for (const auto& c : cases) EXPECT_EQ(pillars(c.moment), c.expected) << formatMoment(c.moment);
}

// Only the odd terms (1, 3, … 23) start a month. For each of them in four sample years, the
// pillars at the term's moment and one second earlier are compared.
TEST(FourPillars, TermMomentSwitchesAtTheSecond) {
  // The term's own second belongs to the new month; one second earlier to the old one.
  for (int year : {1901, 1950, 2016, 2048})
    for (int n = 1; n <= 24; n += 2) {  // the 节
      Moment t = CC::solarTermMoment(year, n);
      Moment before = t;
      // The step back stays within the same hour. A term falling exactly on hh:00:00 is skipped
      // instead of borrowing an hour.
      if (before.second > 0) {
        --before.second;
      } else if (before.minute > 0) {
        --before.minute;
        before.second = 59;
      } else {
        continue;  // term at hh:00:00 — would need a day-crossing step, none in these years
      }
      // Terms of 1901 that fall before the first supported moment cannot be evaluated, so they are
      // left out.
      if (year == 1901 && t < kFirstSupportedMoment) continue;
      PillarIndices at, prev;
      ASSERT_TRUE(CC::fourPillarIndices(t, at));
      ASSERT_TRUE(CC::fourPillarIndices(before, prev));
      // Pillar indices run 1 to 60, and adding 60 keeps the difference positive. For example, prev
      // 60 and at 1 give (1 − 60 + 60) % 60 = 1.
      EXPECT_EQ((at[1] - prev[1] + 60) % 60, 1) << formatMoment(t);
      const bool lichun = n == 1;
      // The year pillar changes at term 1, 立春, and at no other 节.
      EXPECT_EQ(at[0] != prev[0], lichun) << formatMoment(t);
    }
}

TEST(FourPillars, OutOfRangeOrInvalidGivesEmptyResult) {
  // The bad moments are: one second before the range starts, the day after it ends, 30 February,
  // month 13, hour 24 and ZeroDate.
  const Moment bad[] = {{1901, 2, 18, 23, 59, 59}, {2049, 1, 1, 0, 0, 0}, {2016, 2, 30, 12, 0, 0},
                        {2016, 13, 1, 0, 0, 0},    {2016, 5, 5, 24, 0, 0}, ZeroDate};
  for (const Moment& m : bad) {
    // The outputs are pre-filled so the checks prove that both functions clear them on failure.
    PillarTexts t{"x", "x", "x", "x"};
    PillarIndices i{1, 1, 1, 1};
    EXPECT_FALSE(CC::fourPillarTexts(m, t)) << formatMoment(m);
    EXPECT_FALSE(CC::fourPillarIndices(m, i));
    EXPECT_EQ(t, (PillarTexts{"", "", "", ""}));
    EXPECT_EQ(i, (PillarIndices{0, 0, 0, 0}));
  }
}

TEST(FourPillars, DayPillarRunsUnbrokenAndMonthChangesOnlyAtJie) {
  // Steps through every day of the supported range at midnight, comparing each day's indices with
  // the day before.
  long first = daysFromCivil(1901, 2, 19), last = daysFromCivil(2048, 12, 31);
  PillarIndices prev;
  ASSERT_TRUE(CC::fourPillarIndices(civilFromDays(first), prev));
  int monthChanges = 0;
  for (long d = first + 1; d <= last; ++d) {
    PillarIndices cur;
    ASSERT_TRUE(CC::fourPillarIndices(civilFromDays(d), cur));
    // prev % 60 + 1 wraps 60 to 1 and otherwise adds one, so the day cycle must never skip or
    // repeat.
    ASSERT_EQ(cur[2], prev[2] % 60 + 1);
    // The month pillar may change on any day, but only to the next index in the cycle.
    if (cur[1] != prev[1]) {
      ASSERT_EQ(cur[1], prev[1] % 60 + 1) << formatMoment(civilFromDays(d));
      ++monthChanges;
    }
    prev = cur;
  }
  // 1901 contributes ten 节 after the start date, 惊蛰 through 大雪. Each of the 147 years 1902–2048
  // contributes twelve, 小寒 through 大雪.
  EXPECT_EQ(monthChanges, 10 + 147 * 12);  // one per 节 from 惊蛰 1901 to 大雪 2048
}

TEST(LunarDate, KnownDates) {
  struct Case {
    Moment date;
    LunarDate expected;
  } cases[] = {
      {{2000, 1, 1}, {1999, 11, 25, false}},
      {{2000, 1, 1, 23}, {1999, 11, 25, false}},
      {{2017, 7, 23}, {2017, 6, 1, true}},
      {{2017, 7, 22}, {2017, 6, 29, false}},
      {{1901, 2, 19}, {1901, 1, 1, false}},
      {{2016, 2, 7}, {2015, 12, 29, false}},
      {{2016, 2, 8}, {2016, 1, 1, false}},
      {{2048, 12, 31}, {2048, 11, 27, false}},
      {{2033, 12, 22}, {2033, 11, 1, true}},  // leap 11th month of 2033
  };
  // The 23:00 case keeps lunar day 25, so the lunar date follows the civil day. The day pillar, by
  // contrast, moves on at 23:00.
  for (const auto& c : cases) {
    LunarDate d;
    EXPECT_TRUE(CC::toLunarDate(c.date, d)) << formatMoment(c.date);
    EXPECT_EQ(d, c.expected) << formatMoment(c.date);
  }
  // Dates out of range or impossible fail, and the output is reset to LunarDate{} even though it
  // was pre-filled.
  for (Moment m : {Moment{1901, 2, 18}, Moment{2049, 1, 1}, Moment{2016, 2, 30}, ZeroDate}) {
    LunarDate d{1, 1, 1, true};
    EXPECT_FALSE(CC::toLunarDate(m, d));
    EXPECT_EQ(d, LunarDate{});
  }
}

// Rebuilds each year's word from lunarMonthDays, filling bits from 15 downward with one bit per
// month: 1 for a 30-day month, 0 otherwise. A leap month's bit comes right after its ordinary
// month. The rebuilt word must equal the listed one, and leapMonthOf the listed leap month.
TEST(LunarYears, TellingRowsOfTheTable) {
  struct Row {
    int year;
    unsigned word;
    int leap;
  } rows[] = {{1901, 0x4AE0, 0}, {1903, 0x5268, 5}, {2016, 0xA5B0, 0},
              {2017, 0x52B8, 6}, {2020, 0x74A8, 4}, {2049, 0xADA0, 0}};
  for (const Row& r : rows) {
    EXPECT_EQ(CC::leapMonthOf(r.year), r.leap) << r.year;
    unsigned word = 0;
    int bit = 15;
    for (int m = 1; m <= 12; ++m) {
      word |= (CC::lunarMonthDays(r.year, m, false) == 30 ? 1u : 0u) << bit--;
      if (m == r.leap) word |= (CC::lunarMonthDays(r.year, m, true) == 30 ? 1u : 0u) << bit--;
    }
    EXPECT_EQ(word, r.word) << r.year;
  }
  // A leap month the year does not have, and years outside the table, give 0 days.
  EXPECT_EQ(CC::lunarMonthDays(2016, 3, true), 0);
  EXPECT_EQ(CC::lunarMonthDays(1900, 1, false), 0);
  EXPECT_EQ(CC::lunarMonthDays(2050, 1, false), 0);
}

TEST(LunarYears, NewYearDates) {
  // Published dates, including 1916, which falls a day later if the 1912–1928 calendar is
  // counted in UTC+8 instead of Beijing mean time.
  struct Case {
    int year;
    Moment date;
  } cases[] = {{1901, {1901, 2, 19}}, {1914, {1914, 1, 26}}, {1916, {1916, 2, 3}},
               {1949, {1949, 1, 29}}, {1985, {1985, 2, 20}}, {2000, {2000, 2, 5}},
               {2016, {2016, 2, 8}},  {2023, {2023, 1, 22}}, {2033, {2033, 1, 31}},
               {2049, {2049, 2, 2}}};
  // lunarNewYear returns ZeroDate for a year the table does not cover, such as 1900.
  for (const auto& c : cases) EXPECT_EQ(CC::lunarNewYear(c.year), c.date) << c.year;
  EXPECT_EQ(CC::lunarNewYear(1900), ZeroDate);
  EXPECT_EQ(CC::leapMonthOf(2033), 11);
}

// Across the whole range each day either adds one to the lunar day, or starts a month at day 1
// after a month that ran its full lunarMonthDays. fromLunarDate must map every lunar date back to
// the same civil day.
TEST(LunarDate, EveryDayRoundTripsAndAdvancesByOne) {
  long first = daysFromCivil(1901, 2, 19), last = daysFromCivil(2048, 12, 31);
  LunarDate prev;
  ASSERT_TRUE(CC::toLunarDate(civilFromDays(first), prev));
  for (long d = first + 1; d <= last; ++d) {
    LunarDate cur;
    const Moment m = civilFromDays(d);
    ASSERT_TRUE(CC::toLunarDate(m, cur)) << formatMoment(m);
    if (cur.day != prev.day + 1) {
      ASSERT_EQ(cur.day, 1) << formatMoment(m);
      ASSERT_GE(prev.day, 29);
      ASSERT_EQ(prev.day, CC::lunarMonthDays(prev.year, prev.month, prev.leap));
    }
    Moment back;
    ASSERT_TRUE(CC::fromLunarDate(cur, back));
    ASSERT_EQ(back, m);
    prev = cur;
  }
}

// Terms are numbered from 立春 = 1 to 大寒 = 24, so 23 and 24 fall in January of the same civil year.
// Numbers 0 and 25 give "" or ZeroDate. Moments exist only from kFirstTermYear to kLastTermYear,
// shown here to include 1880 and 2079.
TEST(SolarTerms, NumberingAndRange) {
  EXPECT_EQ(CC::solarTermName(1), "立春");
  EXPECT_EQ(CC::solarTermName(22), "冬至");
  EXPECT_EQ(CC::solarTermName(23), "小寒");
  EXPECT_EQ(CC::solarTermName(24), "大寒");
  EXPECT_EQ(CC::solarTermName(0), "");
  EXPECT_EQ(CC::solarTermMoment(2016, 25), ZeroDate);
  EXPECT_EQ(CC::solarTermMoment(2016, 0), ZeroDate);
  EXPECT_EQ(CC::solarTermMoment(1879, 1), ZeroDate);
  EXPECT_EQ(CC::solarTermMoment(2080, 1), ZeroDate);
  EXPECT_NE(CC::solarTermMoment(1880, 23), ZeroDate);
  EXPECT_NE(CC::solarTermMoment(2079, 22), ZeroDate);
  EXPECT_NE(CC::solarTermMoment(2060, 1), ZeroDate);
  // Within every year the terms run in order, about 15 days apart.
  for (int y = kFirstTermYear; y <= kLastTermYear; ++y) {
    Moment prev = CC::solarTermMoment(y, 23);
    for (int n : {24, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}) {
      Moment cur = CC::solarTermMoment(y, n);
      long gap = secondsBetween(cur, prev);
      ASSERT_GT(gap, 14 * 86400L) << y << " " << n;
      ASSERT_LT(gap, 16 * 86400L) << y << " " << n;
      prev = cur;
    }
  }
}

// The two reference moments must match to the second. The older samples only need to fall within
// 30 seconds.
TEST(SolarTerms, AgreeWithReferenceMoments) {
  // Accurate moments from astronomical references.
  EXPECT_EQ(CC::solarTermMoment(2016, 1), (Moment{2016, 2, 4, 17, 46, 2}));
  EXPECT_EQ(CC::solarTermMoment(2026, 1), (Moment{2026, 2, 4, 4, 2, 8}));
  // Older sample values of 2016 run 9–10 s early; they stay within 30 s.
  struct Case {
    int n;
    Moment sample;
  } cases[] = {{23, {2016, 1, 6, 6, 8, 14}},  {24, {2016, 1, 20, 23, 26, 57}},
               {1, {2016, 2, 4, 17, 45, 53}}, {2, {2016, 2, 19, 13, 33, 35}},
               {21, {2016, 12, 7, 0, 40, 58}}, {22, {2016, 12, 21, 18, 44, 0}}};
  for (const auto& c : cases) {
    long diff = secondsBetween(CC::solarTermMoment(2016, c.n), c.sample);
    EXPECT_LE(std::labs(diff), 30) << c.n;
  }
}

// ganzhiName counts the sixty-cycle from 1 (甲子) to 60 (癸亥); 11 is 甲戌 because the stem repeats
// every ten. indexOf inverts it and gives 0 for a pair outside the cycle.
TEST(Names, GanzhiAndNayin) {
  EXPECT_EQ(CC::ganzhiName(1), "甲子");
  EXPECT_EQ(CC::ganzhiName(2), "乙丑");
  EXPECT_EQ(CC::ganzhiName(11), "甲戌");
  EXPECT_EQ(CC::ganzhiName(60), "癸亥");
  EXPECT_EQ(CC::ganzhiName(0), "");
  EXPECT_EQ(CC::ganzhiName(61), "");
  for (int n = 1; n <= 60; ++n) EXPECT_EQ(CC::indexOf(CC::ganzhiName(n)), n);
  EXPECT_EQ(CC::indexOf("甲丑"), 0);  // stem and branch of different parity
  EXPECT_EQ(CC::nayinOf("甲辰"), "佛灯火");
  EXPECT_EQ(CC::nayinOf("甲子"), "海中金");
  EXPECT_EQ(CC::nayinOf("乙丑"), "海中金");
  EXPECT_EQ(CC::nayinOf("壬寅"), "金泊金");
  EXPECT_EQ(CC::nayinOf("癸丑"), "桑松木");
  EXPECT_EQ(CC::nayinOf("丁卯"), "炉中火");
  EXPECT_EQ(CC::nayinOf("癸亥"), "大海水");
  // nayinOf accepts only an exact pair. A lone stem, an empty text or a trailing space gives "".
  EXPECT_EQ(CC::nayinOf("甲"), "");
  EXPECT_EQ(CC::nayinOf(""), "");
  EXPECT_EQ(CC::nayinOf("甲子 "), "");
}
