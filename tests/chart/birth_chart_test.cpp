// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/birth_chart.h"

#include <gtest/gtest.h>

using namespace navrelo::chart;
using navrelo::calendar::Moment;

namespace {

// Checks the birth-chart calculation at three levels: computeBirthChart from a Moment,
// elementScores from four pillar strings, and analyseScores from a day-master index and five
// element scores. expectChart compares a chart field by field. Its array holds the ten expected
// strings in this order: day master, same kind and its score, other kind and its score, balance,
// verdict, favourable elements, then the two detail texts. Numbers are compared as the text
// scoreText prints. Element arrays use index 0 to 4 for 金 木 水 火 土, reached through kMetal, kWood,
// kWater, kFire and kEarth.
void expectChart(const BirthChart& c, const std::array<std::string, 10>& f) {
  EXPECT_EQ(c.dayMasterElement, f[0]);
  EXPECT_EQ(c.sameKindElements, f[1]);
  EXPECT_EQ(c.sameKindScore, f[2]);
  EXPECT_EQ(c.otherKindElements, f[3]);
  EXPECT_EQ(c.otherKindScore, f[4]);
  EXPECT_EQ(c.balance, f[5]);
  EXPECT_EQ(c.strengthVerdict, f[6]);
  EXPECT_EQ(c.favourableElements, f[7]);
  EXPECT_EQ(c.sameKindDetail, f[8]);
  EXPECT_EQ(c.otherKindDetail, f[9]);
}

}  // namespace

// In the first case the day master is 火, so the same kind is 木 1.14 + 火 3.96 = 5.1 and the other
// kind is 水 0.5 + 金 2.7 + 土 0.53 = 3.73. The balance is 5.1 − 3.73 = 1.37, which falls in the 偏强
// band, and 水 is the favourable element.
TEST(BirthChart, WorkedExamples) {
  expectChart(computeBirthChart({2016, 2, 4, 18}),
              {"火", "火木", "5.1", "水金土", "3.73", "1.37", "八字偏强", "水", "木 1.14，火 3.96， 共计 5.1 分",
               "水 0.5，金 2.7， 土 0.53， 共计 3.73 分"});
  expectChart(computeBirthChart({2000, 1, 1, 0}),
              {"土", "土火", "4", "木水金", "4.8", "-0.8", "八字偏弱", "土火", "土 2，火 2， 共计 4 分",
               "木 1.2，水 3.6， 金 0， 共计 4.8 分"});
  expectChart(computeBirthChart({1990, 6, 15, 12}),
              {"金", "金土", "2", "火木水", "6.6", "-4.6", "八字过弱", "土", "金 2，土 0， 共计 2 分",
               "火 3.6，木 1.3， 水 1.7， 共计 6.6 分"});
}

// These are the pillars of the 2016-02-04 18:00 chart above, so each element score printed here is
// one addend of that chart's detail texts. A single empty pillar gives five zero scores, not
// partial ones.
TEST(BirthChart, ScoresOfWorkedExample) {
  ElementScores s = elementScores({"丙申", "庚寅", "丙辰", "丁酉"});
  EXPECT_EQ(scoreText(s[kMetal]), "2.7");
  EXPECT_EQ(scoreText(s[kWood]), "1.14");
  EXPECT_EQ(scoreText(s[kWater]), "0.5");
  EXPECT_EQ(scoreText(s[kFire]), "3.96");
  EXPECT_EQ(scoreText(s[kEarth]), "0.53");
  EXPECT_EQ(elementScores({"丙申", "", "丙辰", "丁酉"}), (ElementScores{0, 0, 0, 0, 0}));
}

// 1901-02-18 and 2049-01-01 lie outside the supported calendar, and 2016-02-30 does not exist. All
// three give the same empty chart, whose scores and balance print as "0".
TEST(BirthChart, OutOfRangeGivesFailureChart) {
  for (Moment m : {Moment{1901, 2, 18, 12}, Moment{2049, 1, 1, 0}, Moment{2016, 2, 30, 8}})
    expectChart(computeBirthChart(m), {"", "", "0", "", "0", "0", "", "", "", ""});
}

// At hour 23 the chart is scored from the next day's pillars, which match the explicit pillars of
// 2000-01-02 with an 己 (土) day master. The rest of the test shows that minutes and seconds never
// move the chart's hour.
TEST(BirthChart, HourTwentyThreeUsesNextDayPillarAndMinutesAreIgnored) {
  const BirthChart late = computeBirthChart({2000, 1, 1, 23});
  const BirthChart expected = analyseScores(kEarth, elementScores({"己卯", "丙子", "己未", "甲子"}));
  EXPECT_EQ(late.sameKindDetail, expected.sameKindDetail);
  EXPECT_EQ(late.otherKindDetail, expected.otherKindDetail);
  EXPECT_EQ(computeBirthChart({2016, 2, 4, 17, 59, 59}).favourableElements,
            computeBirthChart({2016, 2, 4, 17}).favourableElements);
  // 17:50 would be after 立春; the chart uses 17:00, still the 丑 month.
  EXPECT_EQ(computeBirthChart({2016, 2, 4, 17, 50}).sameKindDetail,
            computeBirthChart({2016, 2, 4, 17, 0}).sameKindDetail);
}

// One row of the rule table: a day-master index, five scores, and the expected balance, verdict
// and favourable text.
struct RuleCase {
  int master;
  ElementScores scores;  // 金 木 水 火 土
  const char* balance;
  const char* verdict;
  const char* favourable;
};

// The rows pin the verdict bands at their edges. A difference of −2, −2.3 or −2.5 is 过弱, −1.1 and
// −0.5 are 偏弱, −0.2 and 0.5 are 基本平衡, exactly 0 is 平衡, 1 and 2 are 偏强, and 2.5, 3 and 3.4 are 过强.
// Rows that tie on score show which element wins: the first one in that day master's order.
TEST(BirthChart, VerdictBandsAndFavourableRules) {
  const RuleCase cases[] = {
      // 金: same 金+土, other 火+木+水.
      {kMetal, {1, 1, 1, 1, 0}, "-2", "八字过弱", "土"},          // d = −2 exactly; 土 below 0.5
      {kMetal, {1.5f, 1, 0.5f, 1, 1.5f}, "0.5", "八字基本平衡", "水"},  // d = 0.5; 0.5 is not below 0.5
      {kMetal, {2, 1, 1, 1, 2}, "1", "八字偏强", "火"},            // tie 火 木 水 -> first 火
      {kMetal, {3, 1, 1, 1, 2}, "2", "八字偏强", "火"},            // d = 2
      {kMetal, {3, 1, 1, 1, 3}, "3", "八字过强", "火"},
      {kMetal, {1, 1, 1, 1, 1.5f}, "-0.5", "八字偏弱", "金"},      // d = −0.5; 金 < 土
      {kMetal, {1.5f, 1, 1, 1, 1}, "-0.5", "八字偏弱", "土"},      // 金 > 土
      {kMetal, {1.5f, 1, 1, 1, 1.5f}, "0", "八字平衡", "金土"},    // balanced: pair, equal
      {kMetal, {1, 1, 1, 1, 1.8f}, "-0.2", "八字基本平衡", "金"},
      // 水: same 水+金 (pair 金 vs 水), strong order 土 木 火.
      {kWater, {2, 0.2f, 2, 0.3f, 0.1f}, "3.4", "八字过强", "土木火"},
      {kWater, {1, 1, 1, 1, 0}, "0", "八字平衡", "金水"},
      {kWater, {0.4f, 1, 0.3f, 1, 1}, "-2.3", "八字过弱", "水金"},  // weak order 水, 金
      // 火: pair 木 vs 火; strong ties 水 土 金.
      {kFire, {1, 2, 1, 2, 1}, "1", "八字偏强", "水"},
      {kFire, {1, 1, 0.6f, 0.5f, 1}, "-1.1", "八字偏弱", "火"},     // 木 > 火
      // 土: weak order 土, 火; tie 水 木 金.
      {kEarth, {1, 1, 1, 2, 2}, "1", "八字偏强", "水"},
      {kEarth, {1, 1, 1, 0.3f, 0.2f}, "-2.5", "八字过弱", "土火"},
      // 木: strong 金 土 火; tie 火 金 土.
      {kWood, {1, 2, 2, 1, 1}, "1", "八字偏强", "火"},
      {kWood, {0.2f, 2, 2, 1, 0.3f}, "2.5", "八字过强", "金土"},
  };
  // Several rows share a verdict or favourable text, so each failure message names the day master
  // and another expected field to single out the row.
  for (const auto& c : cases) {
    BirthChart r = analyseScores(c.master, c.scores);
    EXPECT_EQ(r.balance, c.balance) << elementName(c.master) << " " << c.favourable;
    EXPECT_EQ(r.strengthVerdict, c.verdict) << elementName(c.master) << " " << c.favourable;
    EXPECT_EQ(r.favourableElements, c.favourable) << elementName(c.master) << " " << c.verdict;
  }
}

// Scores 1 to 5 make every number in a detail show which element it came from. For 金 (m = 0), the
// same kind is 金 1 + 土 5 = 6, and the other kind is 火 4 + 木 2 + 水 3 = 9, listed in that order.
TEST(BirthChart, DetailPiecesPerDayMaster) {
  const ElementScores s{1, 2, 3, 4, 5};
  const char* same[5] = {"金 1，土 5， 共计 6 分", "木 2，水 3， 共计 5 分", "水 3，金 1， 共计 4 分",
                         "木 2，火 4， 共计 6 分", "土 5，火 4， 共计 9 分"};
  const char* other[5] = {"火 4，木 2， 水 3， 共计 9 分", "火 4，金 1， 土 5， 共计 10 分",
                          "木 2，火 4， 土 5， 共计 11 分", "水 3，金 1， 土 5， 共计 9 分",
                          "木 2，水 3， 金 1， 共计 6 分"};
  const char* sameKind[5] = {"金土", "木水", "水金", "火木", "土火"};
  const char* otherKind[5] = {"火木水", "金土火", "土火木", "水金土", "木水金"};
  for (int m = 0; m < 5; ++m) {
    BirthChart r = analyseScores(m, s);
    EXPECT_EQ(r.sameKindDetail, same[m]);
    EXPECT_EQ(r.otherKindDetail, other[m]);
    EXPECT_EQ(r.sameKindElements, sameKind[m]);
    EXPECT_EQ(r.otherKindElements, otherKind[m]);
  }
}

// The text has at most six significant digits, drops trailing zeros and prints zero as "0". So
// 12.3456789 becomes 12.3457, while −0.0600004 keeps its float rounding digits.
TEST(BirthChart, NumberText) {
  EXPECT_EQ(scoreText(2.7f), "2.7");
  EXPECT_EQ(scoreText(0.5f), "0.5");
  EXPECT_EQ(scoreText(1.37f), "1.37");
  EXPECT_EQ(scoreText(-4.6f), "-4.6");
  EXPECT_EQ(scoreText(0.0f), "0");
  EXPECT_EQ(scoreText(-0.0600004f), "-0.0600004");
  EXPECT_EQ(scoreText(12.3456789f), "12.3457");
}

TEST(BirthChart, FavourableTextOnlyHoldsElementsForEveryDay) {
  // Walk a year of hours: the text the profile walks is always one to three elements.
  const std::string elements = "金木水火土";
  // Every third day of 1987 is taken at hours 0, 5, 10, 15 and 20, giving 122 × 5 = 610 charts.
  for (int d = 0; d < 366; d += 3)
    for (int h = 0; h < 24; h += 5) {
      // The day offset goes through daysFromCivil and civilFromDays, so offsets past a month's end
      // roll into the next month.
      auto m = navrelo::calendar::civilFromDays(navrelo::calendar::daysFromCivil(1987, 1, 1) + d);
      m.hour = h;
      std::string f = computeBirthChart(m).favourableElements;
      // Each element name is three UTF-8 bytes, so 3 to 9 bytes is one to three names. The loop
      // then checks each three-byte slice against the five names.
      ASSERT_GE(f.size(), 3u);
      ASSERT_LE(f.size(), 9u);
      for (size_t i = 0; i < f.size(); i += 3) ASSERT_NE(elements.find(f.substr(i, 3)), std::string::npos) << f;
    }
}
