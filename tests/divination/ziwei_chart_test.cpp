// SPDX-License-Identifier: GPL-3.0-or-later
// The Zi Wei Dou Shu chart: placement rules, detail levels and the edge cases of the birth moment.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "divination/ziwei/ziwei_chart.h"
#include "divination/ziwei/ziwei_text.h"

namespace zw = navrelo::divination::ziwei;
using navrelo::calendar::Moment;
using navrelo::domain::Branch;
using navrelo::domain::Ganzhi;

namespace {

Branch br(const char* utf8) { return navrelo::domain::branchFromText(utf8).value(); }

zw::ZiweiChart chart(Moment m, bool female = false, int detail = 3, int stars = 3) {
  zw::ZiweiResult r = zw::computeZiweiChart(
      {m, female, static_cast<zw::ChartDetail>(detail), static_cast<zw::StarDetail>(stars)});
  EXPECT_TRUE(r) << r.error;
  return r ? *r.chart : zw::ZiweiChart{};
}

// The star standing in column `col` of a palace, or 0.
int starInColumn(const zw::Palace& p, int col) { return col < p.shownStars() ? p.stars[col].star : 0; }

int columnOf(const zw::Palace& p, int star) {
  for (int i = 0; i < p.shownStars(); ++i)
    if (p.stars[i].star == star) return i;
  return -1;
}

}  // namespace

// The whole 紫微 table by 局 and lunar day, as the traditional table gives it.
TEST(ZiweiPlacement, ZiweiTableForEveryJuAndDay) {
  const std::pair<int, const char*> rows[] = {
      {2, "丑寅寅卯卯辰辰巳巳午午未未申申酉酉戌戌亥亥子子丑丑寅寅卯卯辰"},
      {3, "辰丑寅巳寅卯午卯辰未辰巳申巳午酉午未戌未申亥申酉子酉戌丑戌亥"},
      {4, "亥辰丑寅子巳寅卯丑午卯辰寅未辰巳卯申巳午辰酉午未巳戌未申午亥"},
      {5, "午亥辰丑寅未子巳寅卯申丑午卯辰酉寅未辰巳戌卯申巳午亥辰酉午未"},
      {6, "酉午亥辰丑寅戌未子巳寅卯亥申丑午卯辰子酉寅未辰巳丑戌卯申巳午"},
  };
  for (const auto& [ju, row] : rows)
    for (int day = 1; day <= 30; ++day) {
      const std::string expected(row + 3 * (day - 1), 3);
      EXPECT_EQ(zw::ziweiBranch(ju, day).text(), expected) << "局 " << ju << " day " << day;
    }
}

// 天府 mirrors 紫微 across the 寅–申 line, for each of the twelve places 紫微 can take.
TEST(ZiweiPlacement, TianfuMirrorsZiwei) {
  const std::map<std::string, std::string> mirror = {{"子", "辰"}, {"丑", "卯"}, {"寅", "寅"}, {"卯", "丑"},
                                                     {"辰", "子"}, {"巳", "亥"}, {"午", "戌"}, {"未", "酉"},
                                                     {"申", "申"}, {"酉", "未"}, {"戌", "午"}, {"亥", "巳"}};
  std::set<std::string> seen;
  for (int day = 1; day <= 60 && seen.size() < 12; ++day) {
    const zw::ZiweiChart c = chart({2016, 3, 1 + (day - 1) % 28, (day * 5) % 24, 0, 0});
    const std::string z(c.starBranch(1).text());
    seen.insert(z);
    EXPECT_EQ(c.starBranch(7).text(), mirror.at(z)) << "紫微 " << z;
  }
  EXPECT_EQ(seen.size(), 12u);
}

// 1990-06-15 10:30, male: lunar 庚午 year, month 5, day 23, hour 巳, worked out by hand.
TEST(ZiweiPlacement, ChartWorkedOutByHand) {
  const zw::ZiweiChart c = chart({1990, 6, 15, 10, 30, 0});
  EXPECT_EQ(c.lunar, (navrelo::calendar::LunarDate{1990, 5, 23, false}));
  EXPECT_EQ(c.yearStem.text(), "庚");
  EXPECT_EQ(c.yearBranch.text(), "午");
  EXPECT_EQ(c.hour, br("巳"));
  EXPECT_TRUE(c.forward);
  EXPECT_EQ(c.ming, br("丑"));  // 寅 + 4 − 5
  EXPECT_EQ(c.shen, br("亥"));  // 寅 + 4 + 5
  EXPECT_EQ(c.at(br("丑")).stem.text(), "己");
  EXPECT_EQ(c.at(br("寅")).stem.text(), "戊");
  EXPECT_EQ(c.juText, "火六局(霹雳火)");
  EXPECT_EQ(c.ju, 6);
  EXPECT_EQ(c.mingZhu, "巨门星");
  EXPECT_EQ(c.shenZhu, "火  星");
  EXPECT_EQ(c.zhengKong, br("午"));
  EXPECT_EQ(c.pangKong, br("未"));
  const std::pair<int, const char*> places[] = {
      {1, "辰"},  {7, "子"},  {2, "卯"},  {14, "戌"}, {15, "申"}, {16, "午"}, {17, "巳"}, {18, "酉"},
      {19, "午"}, {20, "申"}, {24, "申"}, {25, "酉"}, {26, "未"}, {21, "丑"}, {22, "未"}, {23, "申"},
      {59, "午"}, {60, "申"}, {61, "未"}, {62, "巳"}, {55, "午"}, {57, "寅"}};
  for (const auto& [star, branch] : places)
    EXPECT_EQ(c.starBranch(star).text(), branch) << zw::tables::kStars[star - 1].name;
  // 庚: 太阳 禄, 武曲 权, 太阴 科, 天同 忌.
  const zw::Palace& tianfu = c.at(br("子"));
  EXPECT_EQ(tianfu.stars[columnOf(tianfu, 7)].text(), "天府庙");
  const zw::Palace& taiyin = c.at(c.starBranch(8));
  EXPECT_EQ(taiyin.stars[columnOf(taiyin, 8)].huaText(), "科");
  // 大限 forward from the 命宫 丑 in steps of ten from 6.
  EXPECT_EQ(c.at(br("丑")).cell.rows[2], "6-15   ");
  EXPECT_EQ(c.at(br("寅")).cell.rows[2], "16-25  ");
  EXPECT_EQ(c.at(br("子")).cell.rows[2], "116-125");
  // 长生 of 火六局 at 寅, 博士 at 禄存 申 running forward, 太岁 at the year branch 午.
  EXPECT_EQ(c.at(br("寅")).cell.rows[14], "长生");
  EXPECT_EQ(c.at(br("未")).cell.rows[14], "  衰");
  EXPECT_EQ(c.at(br("申")).cell.rows[15], "博士");
  EXPECT_EQ(c.at(br("酉")).cell.rows[15], "力士");
  EXPECT_EQ(c.at(br("午")).cell.rows[16], "太岁");
  EXPECT_EQ(c.at(br("未")).cell.rows[16], "晦气");
  EXPECT_EQ(c.at(br("丑")).cell.rows[1], "命  宫");
  EXPECT_EQ(c.at(br("亥")).cell.rows[1], "夫◆身");
}

TEST(ZiweiPlacement, BackwardChartRunsDaxianAndBoshiBackward) {
  // The same moment for a woman: a yang year runs backward.
  const zw::ZiweiChart c = chart({1990, 6, 15, 10, 30, 0}, true);
  EXPECT_FALSE(c.forward);
  EXPECT_EQ(c.at(br("丑")).cell.rows[2], "6-15   ");
  EXPECT_EQ(c.at(br("子")).cell.rows[2], "16-25  ");
  EXPECT_EQ(c.at(br("申")).cell.rows[15], "博士");
  EXPECT_EQ(c.at(br("未")).cell.rows[15], "力士");
  // 天伤 and 天使 trade the 奴仆宫 and 疾厄宫.
  EXPECT_EQ(c.starBranch(59), br("申"));
  EXPECT_EQ(c.starBranch(60), br("午"));
}

// A birth at 23:00 takes the hour 子 and the next day's day pillar, but keeps the lunar day of
// the date entered: every star stands where it stands for 00:00 of the same date.
TEST(ZiweiEdges, LateZiHour) {
  const zw::ZiweiChart late = chart({2000, 1, 1, 23, 0, 0});
  const zw::ZiweiChart early = chart({2000, 1, 1, 0, 0, 0});
  EXPECT_EQ(late.hour, br("子"));
  EXPECT_EQ(late.lunar, early.lunar);
  EXPECT_EQ(late.lunar.day, 25);
  EXPECT_EQ(Ganzhi{late.pillars[2]}, navrelo::domain::ganzhiFromText("己未"));
  EXPECT_EQ(Ganzhi{early.pillars[2]}, navrelo::domain::ganzhiFromText("戊午"));
  EXPECT_EQ(late.starPlaces, early.starPlaces);
  EXPECT_NE(zw::ziweiChartText(late).find("四柱  己卯 丙子 己未 甲子 "), std::string::npos);
}

// 水二局 on the first lunar day puts 紫微 in 丑 and 天府 in 卯.
TEST(ZiweiEdges, WaterTwoOnFirstDay) {
  const zw::ZiweiChart c = chart({2000, 1, 7, 0, 0, 0});
  ASSERT_EQ(c.ju, 2);
  ASSERT_EQ(c.lunar.day, 1);
  EXPECT_EQ(c.starBranch(1), br("丑"));
  EXPECT_EQ(c.starBranch(7), br("卯"));
  EXPECT_EQ(c.at(c.ming).cell.rows[2], "2-11   ");
  const int next = c.forward ? 1 : -1;
  EXPECT_EQ(c.at(c.ming.shifted(next)).cell.rows[2], "12-21  ");
}

// A 子 hour puts the 命宫 and the 身宫 together.
TEST(ZiweiEdges, MingAndShenTogether) {
  const zw::ZiweiChart c = chart({2016, 3, 9, 0, 15, 0});
  EXPECT_EQ(c.ming, c.shen);
  EXPECT_EQ(c.at(c.ming).cell.rows[1], "命◆身");
  EXPECT_NE(zw::ziweiChartText(c).find("命◆身"), std::string::npos);
}

// A leap month counts as the month of its number: the leap sixth month of 2017 places every
// star as the sixth month does on the same day and hour.
TEST(ZiweiEdges, LeapMonthCountsAsItsNumber) {
  const zw::ZiweiChart leap = chart({2017, 7, 23, 8, 0, 0});
  EXPECT_EQ(leap.lunar, (navrelo::calendar::LunarDate{2017, 6, 1, true}));
  const zw::ZiweiChart plain = chart({2017, 6, 24, 8, 0, 0});
  EXPECT_EQ(plain.lunar, (navrelo::calendar::LunarDate{2017, 6, 1, false}));
  EXPECT_EQ(leap.starPlaces, plain.starPlaces);
  EXPECT_EQ(leap.ming, plain.ming);
  EXPECT_NE(zw::ziweiChartText(leap).find("阴历　丁酉年闰六月初一日　"), std::string::npos);
  EXPECT_NE(zw::ziweiChartText(plain).find("阴历　丁酉年六月初一日  　"), std::string::npos);
}

// The detail levels: which stars, which cycles, which brightness.
TEST(ZiweiDetail, StarsAndCyclesByLevel) {
  const Moment m{1990, 6, 15, 10, 30, 0};
  struct Case {
    int detail, stars;
    int highestStar;
    bool cycles, changsheng;
    int brightUpTo;
  };
  const Case cases[] = {
      {0, 3, 26, false, true, 26}, {1, 3, 31, false, true, 26}, {2, 2, 62, false, true, 14},
      {3, 1, 62, true, true, 0},   {3, 0, 62, true, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "detail " << k.detail << " stars " << k.stars);
    const zw::ZiweiChart c = chart(m, false, k.detail, k.stars);
    int highest = 0, total = 0;
    for (const zw::Palace& p : c.palaces) {
      total += p.starCount;
      for (int i = 0; i < p.starCount; ++i) {
        const zw::PlacedStar& s = p.stars[i];
        highest = std::max<int>(highest, s.star);
        EXPECT_EQ(s.brightness != zw::tables::Brightness::None, s.star <= k.brightUpTo) << int(s.star);
      }
      for (int row : {15, 16}) EXPECT_EQ(p.cell.rows[row] != "  ", k.cycles) << row;
      EXPECT_EQ(p.cell.rows[14] != "  ", k.changsheng);
    }
    EXPECT_EQ(highest, k.highestStar);
    EXPECT_EQ(total, k.highestStar);
  }
}

// 极简盘 leaves the 博士 and 岁前 characters of every cell blank; 忽略 leaves the 长生 blank.
TEST(ZiweiDetail, BlankInformationCharacters) {
  const Moment m{1990, 6, 15, 10, 30, 0};
  auto infoLines = [](const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0, next; (next = text.find("\r\n", at)) != std::string::npos; at = next + 2)
      lines.push_back(text.substr(at, next - at));
    // The information lines of the top and bottom bands.
    return std::vector<std::string>{lines[6], lines[7], lines[30], lines[31]};
  };
  for (const std::string& line : infoLines(zw::ziweiChartText(chart(m, false, 0, 3))))
    for (int cell = 0; cell < 4; ++cell) EXPECT_EQ(zw::columnSlice(line, 2 + 22 * cell, 4), "    ") << line;
  for (const std::string& line : infoLines(zw::ziweiChartText(chart(m, false, 3, 0))))
    for (int cell = 0; cell < 4; ++cell) EXPECT_EQ(zw::columnSlice(line, 2 + 22 * cell + 16, 2), "  ") << line;
  // With the cycles and the stages the same places carry characters.
  const auto full = infoLines(zw::ziweiChartText(chart(m, false, 3, 3)));
  EXPECT_EQ(zw::columnSlice(full[0], 2 + 22 * 3, 4), "博丧");  // 申: 博士 and 丧门
  EXPECT_EQ(zw::columnSlice(full[1], 2 + 22 * 3, 4), "士门");
}

// In a 甲 year 廉贞 carries 禄; in 寅 it is 庙 with 正曜星等 and has no brightness with 忽略.
TEST(ZiweiDetail, LianzhenInYinOfAJiaYear) {
  const Moment m{1984, 2, 8, 0, 0, 0};
  for (const auto& [stars, expected] : {std::pair{2, "廉贞禄庙"}, std::pair{0, "廉贞禄  "}}) {
    const zw::ZiweiChart c = chart(m, false, 3, stars);
    ASSERT_EQ(c.yearStem.text(), "甲");
    const zw::Palace& yin = c.at(br("寅"));
    const int col = columnOf(yin, 6);
    ASSERT_GE(col, 0);
    // Read the column top down in the grid: the bottom band's star lines are lines 24–28.
    const std::string text = zw::ziweiChartText(c);
    std::vector<std::string> lines;
    for (size_t at = 0, next; (next = text.find("\r\n", at)) != std::string::npos; at = next + 2)
      lines.push_back(text.substr(at, next - at));
    std::string down;
    for (int k = 0; k < 4; ++k) down += zw::columnSlice(lines[24 + k], 2 + 2 * col, 2);
    EXPECT_EQ(down, expected);
    EXPECT_EQ(zw::columnSlice(lines[28], 2 + 2 * col, 2), "  ");
  }
}

// 截空 is named even when the star detail shows nothing else.
TEST(ZiweiDetail, JiekongAtEveryStarDetail) {
  for (int stars = 0; stars <= 3; ++stars) {
    const zw::ZiweiChart yang = chart({1984, 6, 1, 12, 0, 0}, false, 3, stars);  // 甲子
    EXPECT_NE(zw::ziweiChartText(yang).find("正空在申　傍空在酉"), std::string::npos);
    const zw::ZiweiChart yin = chart({1985, 6, 1, 12, 0, 0}, false, 3, stars);  // 乙丑
    EXPECT_NE(zw::ziweiChartText(yin).find("正空在未　傍空在午"), std::string::npos);
  }
}

// More stars than the ten columns: the lowest star numbers are shown, the rest kept aside.
TEST(ZiweiDetail, CrowdedPalaceKeepsLowestStars) {
  const zw::ZiweiChart c = chart({2000, 1, 2, 6, 0, 0});
  const zw::Palace* crowded = nullptr;
  for (const zw::Palace& p : c.palaces)
    if (p.starCount > zw::tables::kStarColumns) crowded = &p;
  ASSERT_NE(crowded, nullptr);
  EXPECT_EQ(crowded->shownStars(), 10);
  for (int i = 1; i < crowded->starCount; ++i) EXPECT_LT(crowded->stars[i - 1].star, crowded->stars[i].star);
  EXPECT_EQ(crowded->cell.rows[12], crowded->stars[9].text());
  EXPECT_EQ(crowded->cell.rows[13], "  ");
}

TEST(ZiweiInput, RefusesWhatCannotBeCharted) {
  const std::pair<Moment, const char*> refused[] = {
      {{1901, 2, 18, 23, 59, 0}, "超出排盘范围"}, {{2049, 1, 1, 0, 0, 0}, "超出排盘范围"},
      {{1900, 6, 1, 12, 0, 0}, "超出排盘范围"},   {{2016, 2, 30, 12, 0, 0}, "日期不存在"},
      {{2015, 2, 29, 12, 0, 0}, "日期不存在"},    {{2016, 13, 1, 12, 0, 0}, "日期不存在"},
      {{2016, 6, 1, 24, 0, 0}, "时间不存在"},     {{2016, 6, 1, 12, 60, 0}, "时间不存在"},
  };
  for (const auto& [m, message] : refused) {
    const zw::ZiweiResult r = zw::computeZiweiChart({m});
    EXPECT_FALSE(r) << navrelo::calendar::formatMoment(m);
    EXPECT_NE(r.error.find(message), std::string::npos) << r.error;
  }
  EXPECT_TRUE(zw::computeZiweiChart({{1901, 2, 19, 0, 0, 0}}));
  EXPECT_TRUE(zw::computeZiweiChart({{2048, 12, 31, 23, 59, 0}}));
  EXPECT_TRUE(zw::computeZiweiChart({{2016, 2, 29, 12, 0, 0}}));
  EXPECT_FALSE(zw::computeZiweiChart({{2016, 6, 1, 12, 0, 0}, false, static_cast<zw::ChartDetail>(4)}));
}
