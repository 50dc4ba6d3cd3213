// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/birth_chart.h"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace navrelo::chart {

namespace {

using calendar::ChineseCalendar;

// Rows by month branch 寅 卯 辰 巳 午 未 申 酉 戌 亥 子 丑; columns 甲 … 癸.
constexpr double kStemWeights[12][10] = {
    {1.14, 1.14, 1.20, 1.20, 1.06, 1.06, 1.00, 1.00, 1.00, 1.00},  // 寅
    {1.20, 1.20, 1.20, 1.20, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00},  // 卯
    {1.10, 1.10, 1.06, 1.06, 1.10, 1.10, 1.10, 1.10, 1.04, 1.04},  // 辰
    {1.00, 1.00, 1.14, 1.14, 1.14, 1.14, 1.06, 1.06, 1.06, 1.06},  // 巳
    {1.00, 1.00, 1.20, 1.20, 1.20, 1.20, 1.00, 1.00, 1.00, 1.00},  // 午
    {1.04, 1.04, 1.10, 1.10, 1.16, 1.16, 1.10, 1.10, 1.00, 1.00},  // 未
    {1.06, 1.06, 1.00, 1.00, 1.00, 1.00, 1.14, 1.14, 1.20, 1.20},  // 申
    {1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.20, 1.20, 1.20, 1.20},  // 酉
    {1.00, 1.00, 1.04, 1.04, 1.14, 1.14, 1.16, 1.16, 1.06, 1.06},  // 戌
    {1.20, 1.20, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.14, 1.14},  // 亥
    {1.20, 1.20, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.20, 1.20},  // 子
    {1.06, 1.06, 1.00, 1.00, 1.10, 1.10, 1.14, 1.14, 1.10, 1.10},  // 丑
};
// Rows as above; columns (holding branch, hidden stem) in kHiddenColumns order.
constexpr double kHiddenWeights[12][24] = {
    {1.000, 0.300, 0.200, 0.530, 0.360, 0.798, 1.140, 0.342, 0.200, 0.530, 0.300, 0.840, 1.200, 0.360, 0.228, 0.530, 0.300, 0.700, 1.000, 0.300, 0.240, 0.530, 0.342, 0.700},  // 寅
    {1.000, 0.300, 0.200, 0.500, 0.360, 0.840, 1.200, 0.360, 0.200, 0.500, 0.300, 0.840, 1.200, 0.360, 0.240, 0.500, 0.300, 0.700, 1.000, 0.300, 0.240, 0.500, 0.360, 0.700},  // 卯
    {1.040, 0.312, 0.230, 0.550, 0.318, 0.770, 1.100, 0.330, 0.208, 0.550, 0.330, 0.742, 1.060, 0.318, 0.220, 0.550, 0.312, 0.770, 1.100, 0.330, 0.212, 0.550, 0.330, 0.728},  // 辰
    {1.060, 0.318, 0.212, 0.570, 0.342, 0.700, 1.000, 0.300, 0.200, 0.600, 0.300, 0.840, 1.140, 0.342, 0.200, 0.570, 0.318, 0.742, 1.060, 0.318, 0.228, 0.570, 0.300, 0.742},  // 巳
    {1.000, 0.300, 0.200, 0.600, 0.360, 0.700, 1.000, 0.300, 0.200, 0.600, 0.300, 0.840, 1.200, 0.360, 0.200, 0.600, 0.300, 0.700, 1.000, 0.300, 0.240, 0.600, 0.300, 0.700},  // 午
    {1.000, 0.300, 0.220, 0.580, 0.330, 0.728, 1.040, 0.312, 0.200, 0.580, 0.330, 0.798, 1.100, 0.330, 0.208, 0.580, 0.300, 0.770, 1.100, 0.330, 0.220, 0.580, 0.312, 0.700},  // 未
    {1.200, 0.360, 0.228, 0.500, 0.300, 0.742, 1.060, 0.318, 0.240, 0.500, 0.342, 0.700, 1.000, 0.300, 0.212, 0.500, 0.360, 0.798, 1.140, 0.342, 0.200, 0.500, 0.318, 0.840},  // 申
    {1.200, 0.360, 0.248, 0.500, 0.300, 0.700, 1.000, 0.300, 0.240, 0.500, 0.360, 0.700, 1.000, 0.300, 0.200, 0.500, 0.360, 0.840, 1.200, 0.360, 0.200, 0.500, 0.300, 0.840},  // 酉
    {1.060, 0.318, 0.232, 0.570, 0.342, 0.700, 1.000, 0.300, 0.212, 0.570, 0.348, 0.728, 1.040, 0.312, 0.200, 0.570, 0.318, 0.812, 1.160, 0.348, 0.208, 0.570, 0.300, 0.724},  // 戌
    {1.140, 0.342, 0.200, 0.500, 0.318, 0.840, 1.200, 0.360, 0.228, 0.500, 0.300, 0.742, 1.060, 0.318, 0.240, 0.500, 0.342, 0.700, 1.000, 0.300, 0.212, 0.500, 0.360, 0.798},  // 亥
    {1.200, 0.360, 0.200, 0.500, 0.300, 0.840, 1.200, 0.360, 0.240, 0.500, 0.300, 0.700, 1.000, 0.300, 0.240, 0.500, 0.360, 0.700, 1.000, 0.300, 0.200, 0.500, 0.360, 0.840},  // 子
    {1.100, 0.330, 0.228, 0.550, 0.300, 0.742, 1.060, 0.318, 0.220, 0.550, 0.342, 0.700, 1.000, 0.300, 0.212, 0.550, 0.330, 0.798, 1.140, 0.342, 0.200, 0.550, 0.318, 0.770},  // 丑
};

// Hidden stems of each branch (stem numbers, in the order they are added) and the first column
// of that branch in kHiddenWeights.
struct Hidden {
  int count;
  int stems[3];
  int column;
};
constexpr Hidden kHidden[12] = {
    {1, {10}, 0},         // 子 癸
    {3, {10, 8, 6}, 1},   // 丑 癸 辛 己
    {2, {3, 1}, 4},       // 寅 丙 甲
    {1, {2}, 6},          // 卯 乙
    {3, {2, 10, 5}, 7},   // 辰 乙 癸 戊
    {2, {7, 3}, 10},      // 巳 庚 丙
    {1, {4}, 12},         // 午 丁
    {3, {4, 2, 6}, 13},   // 未 丁 乙 己
    {2, {9, 7}, 16},      // 申 壬 庚
    {1, {8}, 18},         // 酉 辛
    {3, {8, 4, 5}, 19},   // 戌 辛 丁 戊
    {2, {1, 9}, 22},      // 亥 甲 壬
};

// Score index of the element of a stem 1–10.
constexpr int stemElement(int stem) { return domain::index(domain::Stem{stem}.element()); }

constexpr std::string_view elementText(int e) { return domain::kElementTexts[static_cast<size_t>(e)]; }

// Everything that differs by the element of the day master.
struct DayMasterCase {
  const char* sameText;
  const char* otherText;
  int sameSum[2];      // addition order of the same-kind total
  int otherSum[3];     // addition order of the other-kind total
  int weak[2];         // tested below 0.5 when weak
  int pairX, pairY;    // X > Y names Y, X < Y names X, equal names pairEqual
  const char* pairEqual;
  int strong[3];       // tested below 0.5 when strong
  int tie[3];          // first of these holding the minimum when none is below 0.5
  int sameDetail[2];   // order in the detail texts
  int otherDetail[3];
};

constexpr DayMasterCase kCases[5] = {
    // 金
    {"金土", "火木水", {kMetal, kEarth}, {kFire, kWood, kWater}, {kMetal, kEarth}, kMetal, kEarth, "金土",
     {kFire, kWood, kWater}, {kFire, kWood, kWater}, {kMetal, kEarth}, {kFire, kWood, kWater}},
    // 木
    {"木水", "金土火", {kWood, kWater}, {kFire, kMetal, kEarth}, {kWood, kWater}, kWood, kWater, "木水",
     {kMetal, kEarth, kFire}, {kFire, kMetal, kEarth}, {kWood, kWater}, {kFire, kMetal, kEarth}},
    // 水
    {"水金", "土火木", {kWater, kMetal}, {kWood, kFire, kEarth}, {kWater, kMetal}, kMetal, kWater, "金水",
     {kEarth, kWood, kFire}, {kFire, kWood, kEarth}, {kWater, kMetal}, {kWood, kFire, kEarth}},
    // 火
    {"火木", "水金土", {kWood, kFire}, {kWater, kMetal, kEarth}, {kFire, kWood}, kWood, kFire, "木火",
     {kWater, kMetal, kEarth}, {kWater, kEarth, kMetal}, {kWood, kFire}, {kWater, kMetal, kEarth}},
    // 土
    {"土火", "木水金", {kEarth, kFire}, {kWater, kMetal, kWood}, {kEarth, kFire}, kEarth, kFire, "土火",
     {kWood, kWater, kMetal}, {kWater, kWood, kMetal}, {kEarth, kFire}, {kWood, kWater, kMetal}},
};

constexpr double kTolerance = 1e-7;
bool greater(double x, double k) { return x - k > kTolerance; }
bool less(double x, double k) { return x - k < -kTolerance; }
bool equal(double x, double k) { return std::fabs(x - k) <= kTolerance; }

float add(float a, double b) { return static_cast<float>(static_cast<double>(a) + b); }

// Row of a month branch (1–12) in the weight tables, which start at 寅.
int weightRow(int branch) { return (branch - 3 + 12) % 12; }

std::string verdictOf(double d) {
  if (!greater(d, -2)) return "八字过弱";
  if (!greater(d, -0.5)) return "八字偏弱";
  if (less(d, 0)) return "八字基本平衡";
  if (equal(d, 0)) return "八字平衡";
  if (!greater(d, 0.5)) return "八字基本平衡";
  if (!greater(d, 2)) return "八字偏强";
  return "八字过强";
}

std::string pairChoice(const DayMasterCase& c, const ElementScores& s) {
  if (s[c.pairX] > s[c.pairY]) return std::string(elementText(c.pairY));
  if (s[c.pairX] < s[c.pairY]) return std::string(elementText(c.pairX));
  return c.pairEqual;
}

std::string favourableOf(const DayMasterCase& c, const ElementScores& s, double d) {
  std::string out;
  if (less(d, 0)) {
    for (int e : c.weak)
      if (less(s[e], 0.5)) out += elementText(e);
    return out.empty() ? pairChoice(c, s) : out;
  }
  if (equal(d, 0)) return pairChoice(c, s);
  for (int e : c.strong)
    if (less(s[e], 0.5)) out += elementText(e);
  if (!out.empty()) return out;
  float low = s[c.tie[0]];
  for (int e : c.tie) low = std::min(low, s[e]);
  for (int e : c.tie)
    if (s[e] == low) return std::string(elementText(e));
  return out;  // not reached
}

ElementScores scoresOf(const calendar::PillarIndices& idx);

void appendPiece(std::string& out, const char* before, int element, const ElementScores& s) {
  out += before;
  out += elementText(element);
  out += ' ';
  out += scoreText(s[element]);
}

}  // namespace

std::string scoreText(float v) {
  // Same digits as printf's "%.6g", without the locale and format parsing.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::general, 6);
  return std::string(buf, r.ptr);
}

std::string elementName(int element) { return element >= 0 && element < 5 ? std::string(elementText(element)) : ""; }

ElementScores elementScores(const calendar::PillarTexts& pillars) {
  calendar::PillarIndices idx;
  for (int i = 0; i < 4; ++i) {
    idx[i] = ChineseCalendar::indexOf(pillars[i]);
    if (idx[i] == 0) return ElementScores{0, 0, 0, 0, 0};
  }
  return scoresOf(idx);
}

namespace {

ElementScores scoresOf(const calendar::PillarIndices& idx) {
  ElementScores s{0, 0, 0, 0, 0};
  const int row = weightRow((idx[1] - 1) % 12 + 1);
  for (int n : idx) {
    const int stem = (n - 1) % 10 + 1;
    s[stemElement(stem)] = add(s[stemElement(stem)], kStemWeights[row][stem - 1]);
  }
  for (int n : idx) {
    const Hidden& h = kHidden[(n - 1) % 12];
    for (int k = 0; k < h.count; ++k) {
      const int e = stemElement(h.stems[k]);
      s[e] = add(s[e], kHiddenWeights[row][h.column + k]);
    }
  }
  return s;
}

}  // namespace

BirthChart analyseScores(int dayMaster, const ElementScores& s) {
  BirthChart chart;
  if (dayMaster < 0 || dayMaster > 4) {
    chart.sameKindScore = chart.otherKindScore = chart.balance = "0";
    return chart;
  }
  const DayMasterCase& c = kCases[dayMaster];
  const float same = add(s[c.sameSum[0]], s[c.sameSum[1]]);
  const float other = add(add(s[c.otherSum[0]], s[c.otherSum[1]]), s[c.otherSum[2]]);
  const float d = add(same, -static_cast<double>(other));

  chart.dayMasterElement = elementText(dayMaster);
  chart.sameKindElements = c.sameText;
  chart.sameKindScore = scoreText(same);
  chart.otherKindElements = c.otherText;
  chart.otherKindScore = scoreText(other);
  chart.balance = scoreText(d);
  chart.strengthVerdict = verdictOf(d);
  chart.favourableElements = favourableOf(c, s, d);
  std::string& sd = chart.sameKindDetail;
  sd.reserve(64);
  appendPiece(sd, "", c.sameDetail[0], s);
  appendPiece(sd, "，", c.sameDetail[1], s);
  sd += "， 共计 ";
  sd += chart.sameKindScore;
  sd += " 分";
  std::string& od = chart.otherKindDetail;
  od.reserve(80);
  appendPiece(od, "", c.otherDetail[0], s);
  appendPiece(od, "，", c.otherDetail[1], s);
  appendPiece(od, "， ", c.otherDetail[2], s);
  od += "， 共计 ";
  od += chart.otherKindScore;
  od += " 分";
  return chart;
}

BirthChart computeBirthChart(const calendar::Moment& birth) {
  calendar::Moment m = birth;
  m.minute = 0;
  m.second = 0;
  calendar::PillarIndices idx;
  if (!ChineseCalendar::fourPillarIndices(m, idx)) return analyseScores(-1, ElementScores{});
  const int dayStem = (idx[2] - 1) % 10 + 1;
  return analyseScores(stemElement(dayStem), scoresOf(idx));
}

}  // namespace navrelo::chart
