// SPDX-License-Identifier: GPL-3.0-or-later
// Almanac days against published almanac pages (the 建除 值神 and the 黄道/黑道 spirit of the day).
#include <gtest/gtest.h>

#include "tools/almanac.h"

using namespace navrelo::tools;

namespace {

struct PublishedDay {
  int year, month, day;
  const char* lunar;
  const char* pillar;
  const char* zhishen;
  const char* spirit;
  bool huangdao;
};

// Lunar month names are given as this program writes them (numbers, not 冬月/腊月).
const PublishedDay kPublished[] = {
    {2026, 12, 13, "十一月初五", "辛酉", "收", "明堂", true},
    {2026, 11, 20, "十月十二", "戊戌", "闭", "金匮", true},
    {2023, 1, 14, "十二月廿三", "壬申", "危", "司命", true},
    {2023, 1, 27, "正月初六", "乙酉", "成", "勾陈", false},
    {2016, 12, 28, "十一月三十", "甲申", "成", "青龙", true},
    {2021, 12, 12, "十一月初九", "甲午", "破", "司命", true},
    {2021, 12, 26, "十一月廿三", "戊申", "成", "青龙", true},
    {2029, 1, 27, "十二月十三", "丁巳", "定", "玉堂", true},
    // Days on which 小寒 falls (16:23, 06:43, 13:34): already the 丑 month all day long.
    {2026, 1, 5, "十一月十七", "己卯", "满", "天德", true},
    {2012, 1, 6, "十二月十三", "丙寅", "除", "金匮", true},
    {2042, 1, 5, "十二月十四", "癸卯", "满", "天德", true},
};

}  // namespace

TEST(Almanac, PublishedDays) {
  for (const auto& p : kPublished) {
    const AlmanacMonth m = MonthAlmanac(p.year, p.month);
    ASSERT_TRUE(m.ok()) << m.error;
    const AlmanacDay& d = m.days.at(p.day - 1);
    EXPECT_EQ(d.date.day, p.day);
    EXPECT_EQ(d.lunar, p.lunar) << p.year << "-" << p.month << "-" << p.day;
    EXPECT_EQ(d.pillar, p.pillar) << p.year << "-" << p.month << "-" << p.day;
    EXPECT_EQ(d.zhishen, p.zhishen) << p.year << "-" << p.month << "-" << p.day;
    EXPECT_EQ(d.spirit, p.spirit) << p.year << "-" << p.month << "-" << p.day;
    EXPECT_EQ(d.huangdao, p.huangdao) << p.year << "-" << p.month << "-" << p.day;
  }
}

TEST(Almanac, DaysBefore1970) {
  // A published page gives 乙未 with 明堂 among the day's spirits for 1978-11-29 (亥 month).
  const AlmanacMonth m = MonthAlmanac(1978, 11);
  ASSERT_TRUE(m.ok()) << m.error;
  EXPECT_EQ(m.days[28].pillar, "乙未");
  EXPECT_EQ(m.days[28].spirit, "明堂");
  EXPECT_TRUE(MonthAlmanac(1901, 3).ok());
}

TEST(Almanac, ZhishenRepeatsOnTheDayOfEachJie) {
  // Across a whole year the 值神 advances one step a day except on the twelve 节 days, where it
  // repeats.
  int repeats = 0;
  std::string previous;
  for (int month = 1; month <= 12; ++month) {
    const AlmanacMonth m = MonthAlmanac(2025, month);
    ASSERT_TRUE(m.ok());
    for (const AlmanacDay& d : m.days) {
      if (d.zhishen == previous) ++repeats;
      previous = d.zhishen;
    }
  }
  EXPECT_EQ(repeats, 12);
  const AlmanacMonth dec = MonthAlmanac(2025, 12);  // 大雪 2025-12-07
  EXPECT_EQ(dec.days[5].zhishen, dec.days[6].zhishen);
  EXPECT_NE(dec.days[6].zhishen, dec.days[7].zhishen);
}

TEST(Almanac, WholeMonthsAndRange) {
  EXPECT_EQ(MonthAlmanac(2024, 2).days.size(), 29u);
  EXPECT_EQ(MonthAlmanac(2026, 12).days.size(), 31u);
  EXPECT_TRUE(MonthAlmanac(1901, 3).ok());
  EXPECT_TRUE(MonthAlmanac(2048, 12).ok());
  for (auto [y, m] : {std::pair{1901, 2}, std::pair{2049, 1}, std::pair{2026, 13}, std::pair{2026, 0}}) {
    const AlmanacMonth bad = MonthAlmanac(y, m);
    EXPECT_FALSE(bad.ok()) << y << "-" << m;
    EXPECT_TRUE(bad.days.empty());
  }
}

TEST(Almanac, SpiritRuleByMonthPairs) {
  // 青龙 starts on 子 in 寅/申, 寅 in 卯/酉, 辰 in 辰/戌, 午 in 巳/亥, 申 in 子/午, 戌 in 丑/未.
  const int qinglongDay[12] = {9, 11, 1, 3, 5, 7, 9, 11, 1, 3, 5, 7};  // by month branch 子 … 亥
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(SpiritOf(month, qinglongDay[month - 1]), "青龙") << month;
    EXPECT_EQ(ZhishenOf(month, month), "建");
  }
  int yellow = 0;
  for (int day = 1; day <= 12; ++day) yellow += IsHuangdaoSpirit(SpiritOf(1, day));
  EXPECT_EQ(yellow, 6);
}

TEST(LunarDateText, MonthsAndDays) {
  EXPECT_EQ(LunarDateText({2026, 1, 1, false}), "正月初一");
  EXPECT_EQ(LunarDateText({2025, 6, 30, true}), "闰六月三十");
  EXPECT_EQ(LunarDateText({2026, 12, 20, false}), "十二月二十");
  EXPECT_EQ(LunarDateText({2026, 11, 10, false}), "十一月初十");
  EXPECT_EQ(LunarDateText({0, 0, 0, false}), "");
}
