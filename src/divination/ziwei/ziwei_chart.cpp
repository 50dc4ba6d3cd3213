// SPDX-License-Identifier: GPL-3.0-or-later
#include "divination/ziwei/ziwei_chart.h"

#include <cstdio>

#include "text/utf8.h"

namespace navrelo::divination::ziwei {

namespace {

using calendar::ChineseCalendar;
using domain::Branch;
using domain::Stem;
using tables::Base;
using tables::Var;

constexpr int kYin = 3;  // 寅: palaces, stems and the 紫微 count start here

// Folds any integer into 1–12 with 12 in place of 0: wrap12(0) is 12, wrap12(13) is 1, wrap12(-1)
// is 11.
constexpr int wrap12(int n) { return ((n - 1) % 12 + 12) % 12 + 1; }

struct Values {
  int month, hour, day, yearBranch, direction;
};

int value(Var v, const Values& x) {
  switch (v) {
    // Var::None gives 1, which makes step * (value - 1) zero in place, so such a star stays on its
    // base.
    case Var::None: return 1;
    case Var::Month: return x.month;
    case Var::Hour: return x.hour;
    case Var::Day: return x.day;
    case Var::YearBranch: return x.yearBranch;
    case Var::Direction: return x.direction;
  }
  return 1;
}

// One star by its rule row; every star a rule refers to has a smaller number and is placed.
int place(const tables::StarRule& r, const ZiweiChart& c, const Values& x) {
  int base = 0;
  switch (r.base) {
    case Base::Fixed: base = r.arg; break;
    case Base::Star: base = c.starPlaces[r.arg - 1]; break;
    // wrap12(6 - p) turns 1 into 5, 4 into 2 and 3 into itself.
    case Base::Mirror: base = wrap12(6 - c.starPlaces[r.arg - 1]); break;
    case Base::Ziwei: base = ziweiBranch(c.ju, x.day).number; break;
    case Base::Ming: base = c.ming.number; break;
    case Base::Shen: base = c.shen.number; break;
    case Base::ByStem: base = tables::kByStem[r.arg][c.yearStem.number - 1]; break;
    case Base::ByMonth: base = tables::kByMonth[r.arg][x.month - 1]; break;
    case Base::ByYearBranch: base = tables::kByYearBranch[r.arg][x.yearBranch - 1]; break;
    // yearBranch % 4 groups the branches 1, 5, 9 (1), 2, 6, 10 (2), 3, 7, 11 (3) and 4, 8, 12 (0).
    case Base::ByYearGroup: base = tables::kByYearGroup[r.arg][x.yearBranch % 4]; break;
  }
  // Example: base 3, step 1, Var::Month in month 5 and offset 0 give wrap12(3 + 4) = 7; step -1
  // gives wrap12(3 - 4) = 11.
  return wrap12(base + r.step * (value(r.var, x) - 1) + r.offset);
}

// The stem of the palace in branch b: the months' rule (五虎遁).
Stem palaceStem(Stem yearStem, int b) { return domain::monthStemOf(yearStem, domain::Branch{b}); }

std::string daxianText(int from, int to) {
  std::string s = std::to_string(from) + "-" + std::to_string(to);
  // Pads to seven bytes so every 大限 column lines up: "2-11" becomes "2-11   "; the widest,
  // "116-125", is exactly seven.
  s.resize(7, ' ');
  return s;
}

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

std::string PlacedStar::text() const {
  std::string s(name());
  s += huaText();
  s += brightnessText();
  return s;
}

std::string Palace::plainName() const { return text::removeSpaces(tables::kPalaceNames[nameIndex]); }

Branch ziweiBranch(int ju, int lunarDay) {
  // Example: 局 3 and day 5 give k = 1 and q = 2; k is odd, so the count goes back one from branch
  // 4 to 3. Day 6 gives k = 0, q = 2 and branch 4.
  const int k = (ju - lunarDay % ju) % ju;  // smallest k with (day + k) divisible by the 局
  const int q = (lunarDay + k) / ju;
  return Branch{wrap12(kYin + (q - 1) + (k % 2 ? -k : k))};
}

std::optional<std::string> ziweiMomentError(const calendar::Moment& m) {
  char buf[96];
  if (!calendar::isValidDate(m.year, m.month, m.day)) {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", m.year, m.month, m.day);
    return std::string("日期不存在：") + buf;
  }
  if (!inRange(m.hour, 0, 23) || !inRange(m.minute, 0, 59)) {
    std::snprintf(buf, sizeof buf, "%02d:%02d", m.hour, m.minute);
    return std::string("时间不存在：") + buf;
  }
  // The range is checked by day with the time set to 00:00, so any time on the last supported day
  // passes.
  const calendar::Moment day{m.year, m.month, m.day, 0, 0, 0};
  const calendar::Moment first = calendar::kFirstSupportedMoment;
  const calendar::Moment last{calendar::kLastSupportedMoment.year, calendar::kLastSupportedMoment.month,
                              calendar::kLastSupportedMoment.day, 0, 0, 0};
  if (day < first || day > last) {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", m.year, m.month, m.day);
    return std::string("出生日期超出排盘范围：") + buf + "（只能排 1901-02-19 至 2048-12-31）";
  }
  return std::nullopt;
}

ZiweiResult computeZiweiChart(const ZiweiInput& input) {
  ZiweiResult result;
  if (auto e = ziweiMomentError(input.moment)) {
    result.error = *e;
    return result;
  }
  // The enums can hold any int through a cast; values outside 0–3 are refused because they index
  // tables below.
  if (!inRange(static_cast<int>(input.chartDetail), 0, 3)) {
    result.error = "命盘详细度只能是 0 至 3";
    return result;
  }
  if (!inRange(static_cast<int>(input.starDetail), 0, 3)) {
    result.error = "星曜详细度只能是 0 至 3";
    return result;
  }
  ZiweiChart& c = result.chart.emplace();
  c.input = input;
  c.input.moment.second = 0;
  ChineseCalendar::toLunarDate(c.input.moment, c.lunar);
  ChineseCalendar::fourPillarIndices(c.input.moment, c.pillars);

  // Lunar year 1984 gives stem (1980 % 10) + 1 = 1 and branch wrap12(1981) = 1.
  c.yearStem = Stem{(c.lunar.year - 4) % 10 + 1};
  c.yearBranch = Branch{wrap12(c.lunar.year - 3)};
  c.hour = Branch{wrap12(c.pillars[3])};
  // The chart runs forward for a male with a yang year stem or a female with a yin one.
  c.forward = input.female ? !c.yearStem.yang() : c.yearStem.yang();

  const int month = c.lunar.month;  // a leap month counts as the month of its number
  // 命宫 counts from 寅 forward by the month and back by the hour, 身宫 forward by both: month 3 and
  // hour branch 5 give 命 wrap12(3 + 2 - 4) = 1 and 身 wrap12(3 + 2 + 4) = 9.
  c.ming = Branch{wrap12(kYin + (month - 1) - (c.hour.number - 1))};
  c.shen = Branch{wrap12(kYin + (month - 1) + (c.hour.number - 1))};

  const Stem mingStem = palaceStem(c.yearStem, c.ming.number);
  // kJu is read by stem pair and branch pair; the text's first three bytes, one UTF-8 character,
  // name the element that gives the 局 number.
  c.juText = tables::kJu[(mingStem.number - 1) / 2][(c.ming.number - 1) / 2];
  c.ju = tables::kJuNumberByElement[domain::index(domain::elementFromText(c.juText.substr(0, 3)).value())];
  c.mingZhu = tables::kMingZhu[c.ming.number - 1];
  c.shenZhu = tables::kShenZhu[c.yearBranch.number - 1];
  const auto& kong = tables::kJiekong[(c.yearStem.number - 1) % 5];
  c.zhengKong = Branch{kong[c.yearStem.yang() ? 0 : 1]};
  c.pangKong = Branch{kong[c.yearStem.yang() ? 1 : 0]};

  const int dir = c.forward ? 1 : -1;
  for (int b = 1; b <= 12; ++b) {
    Palace& p = c.palaces[b - 1];
    p.branch = Branch{b};
    p.stem = palaceStem(c.yearStem, b);
    // The 命宫 branch gets name 0 and the names follow the branches forward; a 局 of 4 in a forward
    // chart puts 24–33 two branches past the 命宫.
    p.nameIndex = (b - c.ming.number + 12) % 12;
    p.body = b == c.shen.number;
    const int k = ((b - c.ming.number) * dir + 12) % 12;  // steps from the 命宫 in the chart's direction
    p.daxianFrom = c.ju + 10 * k;
    p.daxianTo = p.daxianFrom + 9;
  }

  const Values x{month, c.hour.number, c.lunar.day, c.yearBranch.number, c.forward ? 1 : 2};
  // Every star is placed whatever the chart detail, in number order, because a rule reads only
  // smaller-numbered stars' branches and place needs c.ju set.
  for (int s = 1; s <= tables::kStarCount; ++s)
    c.starPlaces[s - 1] = static_cast<std::uint8_t>(place(tables::kStars[s - 1], c, x));

  // Stars into palaces in star-number order, with their marks and brightness.
  const int placed = tables::kStarsPlaced[static_cast<int>(input.chartDetail)];
  const int brightUpTo = input.starDetail == StarDetail::AllBrightness    ? tables::kAuxiliaryStarCount
                         : input.starDetail == StarDetail::MainBrightness ? tables::kMainStarCount
                                                                          : 0;
  const auto& hua = tables::kHua[c.yearStem.number - 1];
  for (int s = 1; s <= placed; ++s) {
    Palace& p = c.palaces[c.starPlaces[s - 1] - 1];
    PlacedStar& ps = p.stars[p.starCount++];
    ps.star = static_cast<std::uint8_t>(s);
    for (int h = 0; h < 4; ++h)
      if (hua[h] == s) ps.hua = static_cast<std::uint8_t>(h + 1);
    if (s <= brightUpTo) ps.brightness = tables::kBrightness[s - 1][p.branch.number - 1];
  }

  // The twelve-step cycles.
  const int changshengStart = tables::kChangshengStart[c.ju];
  const int boshiStart = c.starPlaces[tables::kLuCun - 1];
  // The 长生 cycle runs forward from a start chosen by the 局; 博士 runs from 禄存's branch in the
  // chart's direction and 岁前 forward from the year branch, both only in a full chart.
  for (int i = 0; i < 12; ++i) {
    if (input.starDetail != StarDetail::None) c.palaces[wrap12(changshengStart + i) - 1].changsheng = i;
    if (input.chartDetail == ChartDetail::Full) {
      c.palaces[wrap12(boshiStart + dir * i) - 1].boshi = i;
      c.palaces[wrap12(c.yearBranch.number + i) - 1].suiqian = i;
    }
  }

  // The text rows of every cell.
  for (Palace& p : c.palaces) {
    auto& r = p.cell.rows;
    // Every row starts as two spaces so rows left unset keep the cell's minimum width; the 身宫's
    // name keeps its first UTF-8 character and adds "◆身".
    r.fill("  ");
    r[0] = p.stem.text();
    const std::string_view name = tables::kPalaceNames[p.nameIndex];
    r[1] = p.body ? std::string(name.substr(0, 3)) + "◆身" : std::string(name);
    r[2] = daxianText(p.daxianFrom, p.daxianTo);
    for (int i = 0; i < p.shownStars(); ++i) r[PalaceCell::kFirstStarRow + i] = p.stars[i].text();
    if (p.changsheng >= 0) r[PalaceCell::kChangshengRow] = tables::kChangsheng[p.changsheng];
    if (p.boshi >= 0) r[PalaceCell::kBoshiRow] = tables::kBoshi[p.boshi];
    if (p.suiqian >= 0) r[PalaceCell::kSuiqianRow] = tables::kSuiqian[p.suiqian];
  }
  return result;
}

}  // namespace navrelo::divination::ziwei
