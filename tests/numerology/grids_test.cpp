// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "numerology/grids.h"

using namespace navrelo::numerology;

TEST(ComputeFiveGrids, LayoutsByLengthAndSurname) {
  struct Case {
    const char* name;
    const char* surname;
    const char* grids;
  } cases[] = {
      {"张三", "张", "12,14,4,2,14"},
      {"张三丰", "张", "12,14,21,19,32"},
      {" 张 三丰", "张 ", "12,14,21,19,32"},
      // 欧 15, 阳 17, 一 1: compound rows.
      {"欧阳一", "欧阳", "32,18,2,16,33"},
      {"欧阳一一", "欧阳", "32,18,2,16,34"},
      // Single surname, four characters: 张 11 三 3 丰 18 一 1.
      {"张三丰一", "张", "12,14,22,20,33"},
      {"张", "张", ""},
      {"张三丰一二", "张", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ComputeFiveGrids(c.name, c.surname).text(), c.grids) << c.name;
}

TEST(ClassifyNumber, EightyOneNumbers) {
  const std::pair<int, const char*> cases[] = {{1, "大吉"},  {3, "大吉"}, {5, "大吉"}, {6, "半吉"},
                                               {7, "吉"},    {8, "吉"},   {2, "大凶"}, {34, "大凶"},
                                               {55, "半吉"}, {81, "大吉"}, {80, "凶"}, {0, ""},
                                               {82, ""},     {-1, ""}};
  for (const auto& [n, c] : cases) EXPECT_EQ(ClassifyNumber(n), c) << n;
}

TEST(ThreeTalents, KeysAndVerdicts) {
  FiveGrids g{12, 14, 21, 19, 32};
  EXPECT_EQ(ThreeTalentKey(g), "木火木");
  EXPECT_EQ(ThreeTalentVerdict("木火木"), "吉");
  EXPECT_EQ(ThreeTalentVerdict("木火火"), "平");
  EXPECT_EQ(ThreeTalentVerdict("水水水"), "凶");
  EXPECT_EQ(ThreeTalentVerdict("土金土"), "吉");
  EXPECT_EQ(ThreeTalentVerdict("木火"), "");
  EXPECT_EQ(ThreeTalentVerdict(""), "");
  EXPECT_EQ(ThreeTalentKey(FiveGrids{}), "");
}

TEST(ScoreName, WeightsAndBounds) {
  EXPECT_EQ(ScoreName("张三丰", "张"), 91);
  EXPECT_EQ(ScoreName("张三", "张"), 69);
  // All grids lucky with a 吉 key: 100; the worst of every part: 54.
  EXPECT_EQ(ScoreGrids(FiveGrids{11, 11, 11, 11, 11}), 100);
  EXPECT_EQ(ScoreGrids(FiveGrids{19, 34, 2, 34, 2}), 100 - 8 - 9 - 9 - 13 - 7);
  // Numbers above 81 have no class and cost nothing.
  EXPECT_EQ(ScoreGrids(FiveGrids{11, 91, 91, 91, 91}), 100);
  // Equal stroke counts per position give equal scores.
  EXPECT_EQ(ScoreName("江山", "江"), ScoreName("李山", "李"));
  // A two-character name always loses the 7 points of 外格 2.
  EXPECT_LE(ScoreName("张三", "张"), 93);
  // Unknown characters count 0 and are still scored; no grids at all score 0.
  EXPECT_GT(ScoreName("AB", "A"), 0);
  EXPECT_EQ(ScoreName("张", "张"), 0);
  EXPECT_EQ(ScoreName("张三丰一二", "张"), 0);
}
