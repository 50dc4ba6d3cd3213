// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// computeBirthChart: the strength of the five elements in the four pillars of a birth moment,
// the day master, a strength verdict and the favourable element(s) (喜用神).
//
// Pure function on top of ChineseCalendar and two constant weight tables (stems by month
// branch, hidden stems by month branch and holding branch). Scores are single precision, every
// addition rounded to float; numbers become text in the "%.6g" form (2.7, 0.5, 1.37, -4.6, 0,
// -0.0600004). Comparisons against constants use a tolerance of 1e-7.
//
// Callers:
//  - the profile (保存设置, start-up) keeps `favourableElements` as the application-wide
//    FavourableElementText and, with 自动匹配喜用神 ticked, ticks one element box per character;
//    it holds only 金 木 水 火 土, one to three of them, no separators (empty on failure);
//  - the birth-chart page prints every field as it is (see chart_page.h).
#include <array>
#include <string>

#include "calendar/chinese_calendar.h"
#include "domain/ganzhi.h"

namespace navrelo::chart {

struct BirthChart {
  std::string dayMasterElement;   // "金" "木" "水" "火" "土"
  std::string sameKindElements;   // "金土" "木水" "水金" "火木" "土火"
  std::string sameKindScore;      // sum of the two same-kind scores, as text
  std::string otherKindElements;  // "火木水" "金土火" "土火木" "水金土" "木水金"
  std::string otherKindScore;     // sum of the three other-kind scores, as text
  std::string balance;            // same − other, as text
  std::string strengthVerdict;    // "八字过弱" "八字偏弱" "八字基本平衡" "八字平衡" "八字偏强" "八字过强"
  std::string favourableElements; // e.g. "水", "土火", "土木火"
  std::string sameKindDetail;     // e.g. "木 1.14，火 3.96， 共计 5.1 分"
  std::string otherKindDetail;    // e.g. "水 0.5，金 2.7， 土 0.53， 共计 3.73 分"
};

// Element scores indexed by domain::index(Element): 金 木 水 火 土.
inline constexpr int kMetal = domain::index(domain::Element::Metal);
inline constexpr int kWood = domain::index(domain::Element::Wood);
inline constexpr int kWater = domain::index(domain::Element::Water);
inline constexpr int kFire = domain::index(domain::Element::Fire);
inline constexpr int kEarth = domain::index(domain::Element::Earth);
using ElementScores = std::array<float, 5>;

// The chart of a birth moment. Only the date and the hour are used (minutes and seconds are
// treated as zero). Outside the calendar's range (before 1901-02-19, after 2048, impossible
// date) every text is empty except the three scores, which read "0".
BirthChart computeBirthChart(const calendar::Moment& birth);

// Steps after the scores: sums, balance, verdict, favourable elements and texts, for a day master
// (an element index) and the five scores. A day master outside 0–4 gives the failure chart.
BirthChart analyseScores(int dayMaster, const ElementScores& scores);

// The element scores of four pillar texts (year, month, day, hour); all zero when any pillar is
// not one of the sixty pairs.
ElementScores elementScores(const calendar::PillarTexts& pillars);

// A single-precision score as text: "%.6g" of the value (six significant digits, no trailing
// zeros).
std::string scoreText(float v);

// The text of an element index 0–4; "" otherwise.
std::string elementName(int element);

}  // namespace navrelo::chart
