// SPDX-License-Identifier: GPL-3.0-or-later
#include "divination/ziwei/ziwei_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "domain/sex.h"
#include "text/utf8.h"

namespace navrelo::divination::ziwei {

namespace {

using domain::Branch;

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kBar = "│";
// The border lines are each 90 GBK bytes, made of five junctions and forty strokes at two bytes
// apiece. kBelowTop and kAboveBottom break the inner junction, so the two middle cells of the top
// and bottom bands open into the centre block.
constexpr std::string_view kTop = "┌──────────┬──────────┬──────────┬──────────┐";
constexpr std::string_view kBelowTop = "├──────────┼──────────┴──────────┼──────────┤";
// Separates the 辰/酉 cells from the 卯/戌 cells while the centre runs on unbroken: 21 ideographic
// spaces fill its 42 columns.
constexpr std::string_view kMiddle = "├──────────┤　　　　　　　　　　　　　　　　　　　　　├──────────┤";
constexpr std::string_view kAboveBottom = "├──────────┼──────────┬──────────┼──────────┤";
constexpr std::string_view kBottom = "└──────────┴──────────┴──────────┴──────────┘";
// Each of the four cells is ten ideographic spaces, which is 20 columns, the width every cell
// piece below comes to.
constexpr std::string_view kBlankCells = "│　　　　　　　　　　│　　　　　　　　　　│　　　　　　　　　　│　　　　　　　　　　│";
// Centre pieces, bars included (46 columns).
constexpr std::string_view kCentreWide = "│　　　　　　　　　　　　　　　　　　　　　│";
// The same 46 columns as kCentreWide, written as 42 one-column ASCII spaces between the bars.
constexpr std::string_view kCentreSpaces = "│                                          │";
constexpr std::string_view kCentreGap = "│　　　　　　　　　　   　　 　　　　　　　│";
constexpr std::string_view kCentreFooter = "│             紫微斗数排盘参考             │";


// Indexed by lunar month − 1, so month 11 shows 冬 and month 12 shows 腊; every name is one
// character, two columns.
constexpr std::array<std::string_view, 12> kMonthNames = {"正", "二", "三", "四", "五", "六",
                                                          "七", "八", "九", "十", "冬", "腊"};
// Index 0 is empty so that index n gives the numeral for n from 1 to 10.
constexpr std::array<std::string_view, 11> kDigits = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

// Every day from 1 to 30 gets a two-character name, which keeps the lunar line's width fixed: 5 →
// 初五, 10 → 初十, 15 → 十五, 20 → 二十, 23 → 廿三, 30 → 三十.
std::string dayName(int d) {
  std::string s;
  if (d <= 10) return s.append("初").append(kDigits[d]);
  if (d < 20) return s.append("十").append(kDigits[d - 10]);
  if (d == 20) return "二十";
  if (d < 30) return s.append("廿").append(kDigits[d - 20]);
  return "三十";
}

// The gaps of the two information lines differ by where the cell stands.
struct Gaps {
  std::string_view beforeName, afterName, beforeDaxian, afterDaxian;
};
constexpr Gaps kGapsTop{"   ", "   ", " 　", "　"};  // top band, 辰, 酉
constexpr Gaps kGapsMao{"　 ", " 　", "　 ", "　"};
constexpr Gaps kGapsXu{" 　", " 　", " 　", "  "};
constexpr Gaps kGapsBottom{" 　", " 　", " 　", "　"};

// 卯 (4) and 戌 (11) have gaps of their own, the bottom band 子丑寅亥 shares one set, and every other
// branch (the top band, 辰 and 酉) takes kGapsTop.
const Gaps& gapsOf(Branch b) {
  switch (b.number) {
    case 4: return kGapsMao;
    case 11: return kGapsXu;
    case 1: case 2: case 3: case 12: return kGapsBottom;
    default: return kGapsTop;
  }
}

size_t columns(std::string_view s) { return text::gbkWidth(s); }

// One pass over the row: the grid is laid out hundreds of slices at a time.
void appendColumns(std::string& out, std::string_view s, size_t from, size_t width) {
  // The window is [from, end) in display columns, and col is where the next code point starts. A
  // code point spanning [a, b) is copied whole when it lies inside the window; when an edge cuts
  // it, only its overlap with the window is written, as spaces. Example: s = "紫微", from 1, width
  // 2: 紫 spans 0–2 and 微 spans 2–4, both are cut, so the output is two spaces.
  const size_t end = from + width;
  size_t col = 0;
  // Stopping once col reaches end means no code point that starts at or past the window is read,
  // so every overlap below is positive.
  for (size_t i = 0; i < s.size() && col < end;) {
    const size_t start = i;
    const size_t a = col, b = col + text::gbkWidth(text::nextCodePoint(s, i));
    if (b > from) {
      if (a >= from && b <= end)
        out.append(s.substr(start, i - start));
      else
        out.append(std::min(b, end) - std::max(a, from), ' ');
    }
    col = b;
  }
  // Pads a short s with the window columns it never reached: s = "紫", from 2, width 2 gives two
  // spaces.
  if (col < end) out.append(end - std::max(col, from), ' ');
}

// The last character (two columns) of a row.
void appendLast(std::string& out, std::string_view row) {
  const size_t w = columns(row);
  // A row narrower than two columns is read from column 0 and padded, so an empty row gives two
  // spaces.
  appendColumns(out, row, w < 2 ? 0 : w - 2, 2);
}

// What a cell shows on one line: star line k, or one of its two information lines.
enum class Piece { Stars, Info1, Info2 };

// Appends straight into the text: the grid is a few hundred small pieces.
class Grid {
 public:
  // 33 is the number of lines ziweiChartText writes.
  explicit Grid(const ZiweiChart& c) : c_(c) { out_.reserve(33 * 160); }

  void line(std::string_view s) { out_.append(s).append(kCrLf); }
  // "│" + cell + "│" + cell + … + "│" over the four cells of a band.
  void band(const int (&branches)[4], Piece piece, int k = 0) {
    // cell appends onto the string it is given and returns it, so each bar and its cell go on in
    // one chain.
    for (int b : branches) cell(out_.append(kBar), b, piece, k);
    out_.append(kBar).append(kCrLf);
  }
  // A side row: left cell, centre (bars included), right cell.
  void side(int left, std::string_view centre, int right, Piece piece, int k = 0) {
    // The centre text carries the bars on both of its sides, so no bar is added between a cell and
    // the centre.
    cell(out_.append(kBar), left, piece, k).append(centre);
    cell(out_, right, piece, k).append(kBar).append(kCrLf);
  }
  // Moves the text out and leaves the grid empty, so call it once, after the last line.
  std::string take() { return std::move(out_); }

 private:
  std::string& cell(std::string& out, int b, Piece piece, int k) const {
    // palaces is indexed by branch number − 1, with 子 at index 0.
    const auto& r = c_.palaces[b - 1].cell.rows;
    const Gaps& g = gapsOf(Branch{b});
    switch (piece) {
      case Piece::Stars:  // character k of each star column; past its text a column shows blanks
        // Each star name runs down its column at two display columns per line: line k takes
        // columns 2(k − 1) to 2k. So for 紫微, k = 2 gives 微 and k = 3 gives two spaces. Ten columns
        // of two make the 20-column cell.
        for (int i = 0; i < tables::kStarColumns; ++i)
          appendColumns(out, r[PalaceCell::kFirstStarRow + i], 2 * static_cast<size_t>(k - 1), 2);
        break;
      case Piece::Info1:
        // The kBoshiRow, kSuiqianRow and kChangshengRow texts are split over the two info lines,
        // with their first two columns here and their last character on Info2. A one-character
        // stage such as "  衰" therefore shows blanks above and 衰 below.
        appendColumns(out, r[PalaceCell::kBoshiRow], 0, 2);
        appendColumns(out, r[PalaceCell::kSuiqianRow], 0, 2);
        out.append(g.beforeName).append(r[1]).append(g.afterName);
        appendColumns(out, r[PalaceCell::kChangshengRow], 0, 2);
        out.append(r[0]);
        break;
      case Piece::Info2:
        appendLast(out, r[PalaceCell::kBoshiRow]);
        appendLast(out, r[PalaceCell::kSuiqianRow]);
        out.append(g.beforeDaxian).append(r[2]).append(g.afterDaxian);
        appendLast(out, r[PalaceCell::kChangshengRow]);
        // The palace's branch character closes its second line.
        out.append(Branch{b}.text());
        break;
    }
    return out;
  }

  const ZiweiChart& c_;
  std::string out_;
};

// Branches run clockwise round the grid: 巳午未申 across the top, 辰 then 卯 down the left, 酉 then 戌
// down the right, and 寅丑子亥 across the bottom from left to right.
constexpr int kTopBand[4] = {6, 7, 8, 9};      // 巳 午 未 申
constexpr int kBottomBand[4] = {3, 2, 1, 12};  // 寅 丑 子 亥
constexpr int kChen = 5, kYou = 10, kMao = 4, kXu = 11;

}  // namespace

std::string columnSlice(std::string_view s, size_t from, size_t width) {
  std::string out;
  appendColumns(out, s, from, width);
  return out;
}

// Each centre piece must be 46 columns wide, so that with two 20-column cells and their bars every
// line comes to 90 GBK bytes.
std::string ziweiChartText(const ZiweiChart& c) {
  Grid g(c);
  const calendar::Moment& m = c.input.moment;

  g.line(kTop);
  for (int k = 1; k <= 4; ++k) g.band(kTopBand, Piece::Stars, k);
  g.line(kBlankCells);
  g.band(kTopBand, Piece::Info1);
  g.band(kTopBand, Piece::Info2);
  g.line(kBelowTop);

  // 辰 and 酉 beside the pillars and the two dates.
  std::string pillars = "│      四柱  ";
  // With four pillars the line is 46 columns: 14 before them, five per stem-branch pair with its
  // blank, and 12 after.
  for (int p : c.pillars) {
    const auto parts = domain::Ganzhi{p}.parts();
    pillars.append(parts[0]).append(parts[1]).append(" ");
  }
  pillars += "          │";
  char solar[64];
  // A four-digit year makes the formatted time 16 columns, which with 14 before and 16 after gives
  // 46.
  std::snprintf(solar, sizeof solar, "%04d-%02d-%02d %02d:%02d", m.year, m.month, m.day, m.hour, m.minute);
  const std::string solarLine = std::string("│　　　阳历　") + solar + "          " + "    │";
  const std::string_view sideCentres[4] = {kCentreWide, pillars, kCentreGap, solarLine};
  for (int k = 1; k <= 4; ++k) g.side(kChen, sideCentres[k - 1], kYou, Piece::Stars, k);
  g.side(kChen, kCentreSpaces, kYou, Piece::Info1);
  std::string lunarLine = "│　　　阴历　";
  lunarLine.append(c.yearStem.text()).append(c.yearBranch.text()).append("年");
  const std::string_view monthName = kMonthNames[c.lunar.month - 1];
  // 闰 adds two columns, so the leap form drops the two trailing ASCII spaces and both forms stay
  // 46 columns wide.
  if (c.lunar.leap)
    lunarLine.append("闰").append(monthName).append("月").append(dayName(c.lunar.day)).append("日");
  else
    lunarLine.append(monthName).append("月").append(dayName(c.lunar.day)).append("日  ");
  lunarLine += "　　　　　　│";
  g.side(kChen, lunarLine, kYou, Piece::Info2);
  g.line(kMiddle);

  // 卯 and 戌 beside the 局, the 命主 and 身主, and the 截空.
  const std::string juLine = std::string("│　　　") + (c.yearStem.yang() ? "阳" : "阴") + std::string(domain::sexText(domain::sexOf(!c.input.female))) +
                             "　" + std::string(c.juText) + "　　　　　　　　│";
  const std::string zhuLine =
      std::string("│      命主  ") + std::string(c.mingZhu) + "  身主  " + std::string(c.shenZhu) + "          │";
  const std::string_view lowerCentres[4] = {juLine, kCentreSpaces, zhuLine, kCentreSpaces};
  for (int k = 1; k <= 4; ++k) g.side(kMao, lowerCentres[k - 1], kXu, Piece::Stars, k);
  // Takes the place of the blank cell line: blank 卯 and 戌 cells around the 正空 and 傍空 branches.
  g.line(std::string("│　　　　　　　　　　│　　　正空在") + std::string(c.zhengKong.text()) + "　傍空在" +
         std::string(c.pangKong.text()) + "　　　　　　　　　│　　　　　　　　　　│");
  g.side(kMao, kCentreWide, kXu, Piece::Info1);
  g.side(kMao, kCentreFooter, kXu, Piece::Info2);
  g.line(kAboveBottom);

  // The bottom band runs to a fifth star line, where the top band and the side cells stop at four.
  for (int k = 1; k <= 5; ++k) g.band(kBottomBand, Piece::Stars, k);
  g.line(kBlankCells);
  g.band(kBottomBand, Piece::Info1);
  g.band(kBottomBand, Piece::Info2);
  g.line(kBottom);
  return g.take();
}

}  // namespace navrelo::divination::ziwei
