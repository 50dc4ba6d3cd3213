// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ZiweiChart: the Zi Wei Dou Shu chart of a birth moment, as a pure function of the moment, the
// sex and two detail levels. The placement rules live as data in ziwei_tables.h; this file holds
// the value the computation gives and the two entry points (the chart, and its text grid in
// ziwei_text.h).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/chinese_calendar.h"
#include "divination/ziwei/ziwei_tables.h"
#include "domain/ganzhi.h"

namespace navrelo::divination::ziwei {

// Which stars are placed: 0 极简盘 (stars 1–26), 1 简盘 (1–31), 2 常见盘 (1–62), 3 完整盘 (1–62
// plus the 博士 and 岁前 cycles).
enum class ChartDetail : int { Minimal = 0, Simple = 1, Common = 2, Full = 3 };
// What is shown with the stars: 0 忽略 (nothing), 1 增长生十二运 (the 长生 stages), 2 正曜星等
// (also the brightness of the main stars), 3 辅曜星等 (also of the auxiliary stars).
enum class StarDetail : int { None = 0, Growth = 1, MainBrightness = 2, AllBrightness = 3 };

struct ZiweiInput {
  calendar::Moment moment;  // seconds are ignored
  bool female = false;
  ChartDetail chartDetail = ChartDetail::Full;
  StarDetail starDetail = StarDetail::AllBrightness;
};

struct PlacedStar {
  std::uint8_t star = 0;  // 1–62, see tables::kStars
  std::uint8_t hua = 0;   // 0 none, 1 禄, 2 权, 3 科, 4 忌
  tables::Brightness brightness = tables::Brightness::None;  // None when not shown

  std::string_view name() const { return tables::kStars[star - 1].name; }
  std::string_view huaText() const { return tables::kHuaTexts[hua]; }
  std::string_view brightnessText() const { return tables::kBrightnessTexts[static_cast<int>(brightness)]; }
  // The column text: name, then the mark, then the brightness ("廉贞禄庙").
  std::string text() const;
};

// The seventeen text rows of a palace, each at least two spaces: 0 stem, 1 name (six bytes wide),
// 2 大限 (seven bytes), 3–12 star columns, 13 unused, 14 长生, 15 博士, 16 岁前.
struct PalaceCell {
  static constexpr int kRows = 17;
  static constexpr int kFirstStarRow = 3;
  static constexpr int kChangshengRow = 14;
  static constexpr int kBoshiRow = 15;
  static constexpr int kSuiqianRow = 16;
  std::array<std::string, kRows> rows;
};

struct Palace {
  domain::Branch branch;
  domain::Stem stem;
  int nameIndex = 0;  // 0 命宫 … 11 兄弟宫, see tables::kPalaceNames
  bool body = false;  // holds the 身宫
  int daxianFrom = 0, daxianTo = 0;
  // Every placed star standing here, by star number. Only the first tables::kStarColumns reach
  // the cell; the others are kept here so that nothing is lost silently.
  std::array<PlacedStar, tables::kStarCount> stars{};
  int starCount = 0;
  int changsheng = -1;  // 0–11 of tables::kChangsheng, -1 when not shown
  int boshi = -1;       // 0–11 of tables::kBoshi, -1 when not placed
  int suiqian = -1;     // 0–11 of tables::kSuiqian, -1 when not placed
  PalaceCell cell;

  int shownStars() const { return starCount < tables::kStarColumns ? starCount : tables::kStarColumns; }
  // "命宫", "父母宫" … (without the inner blanks of the cell).
  std::string plainName() const;
};

struct ZiweiChart {
  ZiweiInput input;
  calendar::LunarDate lunar;
  calendar::PillarIndices pillars{};  // year, month, day, hour of the moment (year by 立春)
  domain::Stem yearStem;              // of the lunar year
  domain::Branch yearBranch;          // of the lunar year
  domain::Branch hour;
  bool forward = true;
  domain::Branch ming, shen;
  std::string_view juText;  // "水二局(大溪水)"
  int ju = 0;               // 2–6
  std::string_view mingZhu, shenZhu;  // as the centre shows them ("铃  星")
  domain::Branch zhengKong, pangKong;  // 截空, computed at every star detail
  std::array<Palace, 12> palaces;      // by branch: palaces[b − 1] stands in branch b
  // Branch number of every star 1–62, placed or not by the chart detail.
  std::array<std::uint8_t, tables::kStarCount> starPlaces{};

  const Palace& at(domain::Branch b) const { return palaces[b.number - 1]; }
  domain::Branch starBranch(int star) const { return domain::Branch{starPlaces[star - 1]}; }
};

// A value or the reason there is none (Chinese, names the input).
struct ZiweiResult {
  std::optional<ZiweiChart> chart;
  std::string error;
  explicit operator bool() const { return chart.has_value(); }
};

// The chart of a birth moment. Refuses impossible dates and times and moments outside
// 1901-02-19 00:00 … 2048-12-31 23:59, the calendar's range.
ZiweiResult computeZiweiChart(const ZiweiInput& input);

// The error computeZiweiChart gives for this moment, or nothing when it can be charted.
std::optional<std::string> ziweiMomentError(const calendar::Moment& m);

// 紫微's branch for a 局 (2–6) and a lunar day (1–30).
domain::Branch ziweiBranch(int ju, int lunarDay);

}  // namespace navrelo::divination::ziwei
