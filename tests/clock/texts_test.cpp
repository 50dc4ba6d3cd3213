// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "clock/card.h"
#include "clock/date_time_text.h"
#include "clock/tasks.h"

namespace navrelo::clock {
namespace {

// What the clock writes, ParseMoment (the one grammar of typed moments) reads back: the task
// boxes hold these texts.
TEST(DateTimeText, DropsTrailingZeroPartsAndReadsBack) {
  // Zero parts are dropped only from the end. A zero hour or minute stays when a later part is
  // non-zero (0时5分, 0时0分7秒), and midnight gives the date alone.
  const struct {
    Moment m;
    const char* text;
  } cases[] = {
      {{2026, 12, 13, 1, 25, 30}, "2026年12月13日1时25分30秒"},
      {{2026, 12, 13, 8, 0, 0}, "2026年12月13日8时"},
      {{2026, 12, 13, 0, 0, 0}, "2026年12月13日"},
      {{2026, 12, 13, 0, 5, 0}, "2026年12月13日0时5分"},
      {{2026, 12, 13, 0, 0, 7}, "2026年12月13日0时0分7秒"},
      {{2026, 2, 4, 4, 2, 8}, "2026年2月4日4时2分8秒"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dateTimeText(c.m), c.text);
    // Each text taskMomentOf reads must give back the exact moment it was written from.
    EXPECT_EQ(taskMomentOf(c.text), c.m) << c.text;
  }
}

TEST(DateTimeText, UnreadableOrImpossibleTaskTimesAreNone) {
  // These are refused: an empty text, a word, month 13, February 29 of 2026 (not a leap year),
  // hour 24 and minute 60. So are a unit with no number, trailing words, a missing year, units out
  // of order and year 100.
  for (const char* t : {"", "明天", "2026年13月1日", "2026年2月29日", "2026年12月13日24时",
                        "2026年12月13日8时60分", "2026年12月13日8时秒", "2026年12月13日8时 过后", "12月13日8时",
                        "2026年12月13日30秒8时", "100年1月1日"})
    EXPECT_EQ(taskMomentOf(t), std::nullopt) << t;
  // Spaces, also the ideographic one, are ignored; the numeric form of the command line is read too.
  EXPECT_EQ(taskMomentOf(" 2026年 12月13日\xE3\x80\x80" "9时5分 "), (Moment{2026, 12, 13, 9, 5, 0}));
  // The command-line form leaves out the seconds here, which are read as 0.
  EXPECT_EQ(taskMomentOf("2026-12-13 08:00"), (Moment{2026, 12, 13, 8, 0, 0}));
}

TEST(TypedNumbers, WholeNumberOrZero) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"12", 12}, {" 7", 7}, {"08", 8}, {"12.9", 12}, {"5分", 5}, {"", 0}, {"abc", 0}, {"-3", -3}};
  for (const auto& c : cases) EXPECT_EQ(wholeNumberOf(c.text), c.value) << c.text;
}

TEST(LunarNames, DaysAndMonths) {
  // Days 1 to 10 take 初, 11 to 19 are 十 plus a digit, and 20 is 二十 but 21 to 29 take 廿. Numbers
  // outside 1 to 30 give an empty name.
  const std::pair<int, const char*> days[] = {{1, "初一"},  {9, "初九"},  {10, "初十"}, {11, "十一"},
                                              {15, "十五"}, {19, "十九"}, {20, "二十"}, {21, "廿一"},
                                              {29, "廿九"}, {30, "三十"}, {0, ""},      {31, ""}};
  for (const auto& [d, name] : days) EXPECT_EQ(lunarDayName(d), name) << d;
  // Month 1 is 正 and month 12 is 腊. Month 13 has no name.
  const std::pair<int, const char*> months[] = {{1, "正"}, {2, "二"},   {9, "九"}, {10, "十"},
                                                {11, "十一"}, {12, "腊"}, {13, ""}};
  for (const auto& [m, name] : months) EXPECT_EQ(lunarMonthName(m), name) << m;
  // The year is read digit by digit, with 零 for zero.
  EXPECT_EQ(lunarYearText(2026), "二零二六");
  EXPECT_EQ(lunarYearText(1900), "一九零零");
}

TEST(Card, AllSixLinesOfASundayNight) {
  // The time is zero-padded (01:25:30) but the day is not (13). Both Saturday and Sunday count as
  // weekend, and Monday does not.
  const CardTexts c = cardTexts({2026, 12, 13, 1, 25, 30});
  EXPECT_EQ(c.yearMonth, "2026年12月");
  EXPECT_EQ(c.day, "13");
  EXPECT_EQ(c.weekday, "星期日");
  EXPECT_EQ(c.time, "01:25:30");
  EXPECT_EQ(c.lunar, "农历:二零二六年十一月初五");
  EXPECT_EQ(c.pillars, "四柱:丙午 庚子 辛酉 己丑");
  EXPECT_TRUE(c.weekend);
  EXPECT_FALSE(cardTexts({2026, 12, 14, 9, 0, 0}).weekend);
  EXPECT_TRUE(cardTexts({2026, 12, 12, 9, 0, 0}).weekend);
}

TEST(Card, LunarLines) {
  const struct {
    Moment m;
    const char* lunar;
  } cases[] = {
      {{2025, 8, 12, 12, 0, 0}, "农历:二零二五年六月十九"},  // leap sixth month: named like the sixth
      {{2026, 3, 9, 12, 0, 0}, "农历:二零二六年正月廿一"},
      {{2026, 2, 16, 12, 0, 0}, "农历:二零二五年腊月廿九"},
      {{2026, 2, 17, 12, 0, 0}, "农历:二零二六年正月初一"},
      {{1901, 2, 18, 12, 0, 0}, "农历:超出范围"},
  };
  for (const auto& c : cases) EXPECT_EQ(cardTexts(c.m).lunar, c.lunar) << calendar::formatMoment(c.m);
}

// At 23:30 the day text and the lunar date still belong to the 9th, while the day pillar already
// matches that of 00:30 on the 10th.
TEST(Card, From23HoursThePillarsTakeTheNextDayAndTheZiHour) {
  const CardTexts late = cardTexts({2026, 3, 9, 23, 30, 0});
  const CardTexts before = cardTexts({2026, 3, 9, 22, 30, 0});
  const CardTexts next = cardTexts({2026, 3, 10, 0, 30, 0});
  EXPECT_EQ(late.day, "9");
  EXPECT_EQ(late.lunar, "农历:二零二六年正月廿一");
  // Day pillar is the third group; the hour pillar's branch is 子.
  auto group = [](const std::string& line, int i) { return line.substr(std::string("四柱:").size() + i * 7, 6); };
  EXPECT_NE(group(late.pillars, 2), group(before.pillars, 2));
  EXPECT_EQ(group(late.pillars, 2), group(next.pillars, 2));
  EXPECT_EQ(group(late.pillars, 3).substr(3), "子");
}

TEST(Converter, PillarsOrAReason) {
  // On 2016-02-04 the year and month pillars change between 17:00 and 18:00, while the day and
  // hour pillars stay the same.
  EXPECT_EQ(pillarLine({2016, 2, 4, 18, 0, 0}), "丙申 庚寅 丙辰 丁酉");
  EXPECT_EQ(pillarLine({2016, 2, 4, 17, 0, 0}), "乙未 己丑 丙辰 丁酉");
  // Hour 25 is not a valid time and gives a reason containing 时间无效, and 2049 gives 超出范围.
  // lunarCaption writes 闰 before a leap month.
  EXPECT_FALSE(pillarsAvailable({2016, 2, 4, 25, 0, 0}));
  EXPECT_NE(pillarLine({2016, 2, 4, 25, 0, 0}).find("时间无效"), std::string::npos);
  EXPECT_NE(pillarLine({2049, 1, 1, 0, 0, 0}).find("超出范围"), std::string::npos);
  EXPECT_EQ(lunarCaption({2026, 1, 21, false}), "农历日期:2026年1月21日");
  EXPECT_EQ(lunarCaption({2025, 6, 19, true}), "农历日期:2025年闰6月19日");
}

TEST(SolarTermList, YearInOrderWithTheJanuaryTermsLast) {
  const auto items = solarTermList(2026);
  ASSERT_EQ(items.size(), 24u);
  // The list starts at 立春 and puts 冬至 at index 21. January's 小寒 and 大寒 come last.
  EXPECT_EQ(items[0], "立春:2026年2月4日4时2分8秒");
  EXPECT_EQ(items[21].rfind("冬至:2026年12月", 0), 0u) << items[21];
  EXPECT_EQ(items[22].rfind("小寒:2026年1月", 0), 0u) << items[22];
  EXPECT_EQ(items[23].rfind("大寒:2026年1月", 0), 0u) << items[23];
  // For 2080 every item still has a name, paired with the placeholder date 100年1月1日.
  for (const auto& item : solarTermList(2080)) EXPECT_NE(item.find(":100年1月1日"), std::string::npos) << item;
}

TEST(MonthGrid, FestivalThenTermThenLunarDay) {
  const struct {
    int y, m, d;
    const char* text;
    DayLabel::Kind kind;
  } cases[] = {
      {2026, 2, 17, "春节", DayLabel::Kind::Festival},   {2026, 2, 16, "除夕", DayLabel::Kind::Festival},
      {2026, 10, 1, "国庆节", DayLabel::Kind::Festival}, {2026, 2, 4, "立春", DayLabel::Kind::SolarTerm},
      {2026, 3, 9, "廿一", DayLabel::Kind::LunarDay},    {2025, 8, 12, "十九", DayLabel::Kind::LunarDay},
      {1890, 3, 9, "", DayLabel::Kind::LunarDay},
  };
  for (const auto& c : cases) {
    const DayLabel l = dayLabel(c.y, c.m, c.d);
    EXPECT_EQ(l.text, c.text) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(l.kind, c.kind) << c.text;
  }
}

}  // namespace
}  // namespace navrelo::clock
