#include "divination/ziwei/ziwei_text.h"

#include <array>
#include <cstdio>

#include "text/utf8.h"

namespace navrelo::divination::ziwei {

namespace {

using domain::Branch;

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kBar = "│";
constexpr std::string_view kTop = "┌──────────┬──────────┬──────────┬──────────┐";
constexpr std::string_view kBelowTop = "├──────────┼──────────┴──────────┼──────────┤";
constexpr std::string_view kMiddle = "├──────────┤　　　　　　　　　　　　　　　　　　　　　├──────────┤";
constexpr std::string_view kAboveBottom = "├──────────┼──────────┬──────────┼──────────┤";
constexpr std::string_view kBottom = "└──────────┴──────────┴──────────┴──────────┘";
constexpr std::string_view kBlankCells = "│　　　　　　　　　　│　　　　　　　　　　│　　　　　　　　　　│　　　　　　　　　　│";
// Centre pieces, bars included (46 columns).
constexpr std::string_view kCentreWide = "│　　　　　　　　　　　　　　　　　　　　　│";
constexpr std::string_view kCentreSpaces = "│                                          │";
constexpr std::string_view kCentreGap = "│　　　　　　　　　　   　　 　　　　　　　│";
constexpr std::string_view kCentreFooter = "│             紫微斗数排盘参考             │";


constexpr std::array<std::string_view, 12> kMonthNames = {"正", "二", "三", "四", "五", "六",
                                                          "七", "八", "九", "十", "冬", "腊"};
constexpr std::array<std::string_view, 11> kDigits = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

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

const Gaps& gapsOf(Branch b) {
  switch (b.number) {
    case 4: return kGapsMao;
    case 11: return kGapsXu;
    case 1: case 2: case 3: case 12: return kGapsBottom;
    default: return kGapsTop;
  }
}

std::string first(std::string_view row) { return columnSlice(row, 0, 2); }
std::string last(std::string_view row) {
  const size_t w = text::gbkWidth(row);
  return columnSlice(row, w < 2 ? 0 : w - 2, 2);
}

class Grid {
 public:
  explicit Grid(const ZiweiChart& c) : c_(c) { out_.reserve(33 * 160); }

  // Line k (1-based) of the star columns of a cell: character k of each column, left to right.
  std::string starLine(int b, int k) const {
    std::string s;
    const auto& rows = c_.palaces[b - 1].cell.rows;
    for (int i = 0; i < tables::kStarColumns; ++i) {
      const std::string& row = rows[PalaceCell::kFirstStarRow + i];
      const size_t from = 2 * static_cast<size_t>(k - 1);
      s += columnSlice(row, from, 2);  // past the text the padding shows
    }
    return s;
  }
  std::string info1(int b) const {
    const auto& r = c_.palaces[b - 1].cell.rows;
    const Gaps& g = gapsOf(Branch{b});
    return first(r[PalaceCell::kBoshiRow]) + first(r[PalaceCell::kSuiqianRow]) + std::string(g.beforeName) + r[1] +
           std::string(g.afterName) + first(r[PalaceCell::kChangshengRow]) + r[0];
  }
  std::string info2(int b) const {
    const auto& r = c_.palaces[b - 1].cell.rows;
    const Gaps& g = gapsOf(Branch{b});
    return last(r[PalaceCell::kBoshiRow]) + last(r[PalaceCell::kSuiqianRow]) + std::string(g.beforeDaxian) + r[2] +
           std::string(g.afterDaxian) + last(r[PalaceCell::kChangshengRow]) + std::string(Branch{b}.text());
  }

  void line(std::string_view s) { out_.append(s).append(kCrLf); }
  // "│" + a + "│" + b + … + "│" over the cells of a band.
  void band(const std::array<std::string, 4>& cells) {
    for (const auto& cell : cells) out_.append(kBar).append(cell);
    out_.append(kBar).append(kCrLf);
  }
  // A side row: left cell, centre (bars included), right cell.
  void side(const std::string& left, std::string_view centre, const std::string& right) {
    out_.append(kBar).append(left).append(centre).append(right).append(kBar).append(kCrLf);
  }
  std::string take() { return std::move(out_); }

 private:
  const ZiweiChart& c_;
  std::string out_;
};

constexpr int kTopBand[4] = {6, 7, 8, 9};      // 巳 午 未 申
constexpr int kBottomBand[4] = {3, 2, 1, 12};  // 寅 丑 子 亥
constexpr int kChen = 5, kYou = 10, kMao = 4, kXu = 11;

}  // namespace

std::string columnSlice(std::string_view s, size_t from, size_t width) {
  std::string out;
  size_t col = 0;
  const size_t end = from + width;
  for (char32_t cp : text::decode(s)) {
    const size_t w = cp < 0x80 ? 1 : 2;
    const size_t a = col, b = col + w;
    col = b;
    if (b <= from) continue;
    if (a >= end) break;
    if (a >= from && b <= end)
      out += text::encode(cp);
    else
      out.append(std::min(b, end) - std::max(a, from), ' ');
  }
  if (col < end) out.append(end - std::max(col, from), ' ');
  return out;
}

std::string ziweiChartText(const ZiweiChart& c) {
  Grid g(c);
  auto cells = [&](const int (&band)[4], auto&& f) {
    std::array<std::string, 4> a;
    for (int i = 0; i < 4; ++i) a[i] = f(band[i]);
    return a;
  };
  const calendar::Moment& m = c.input.moment;

  g.line(kTop);
  for (int k = 1; k <= 4; ++k) g.band(cells(kTopBand, [&](int b) { return g.starLine(b, k); }));
  g.line(kBlankCells);
  g.band(cells(kTopBand, [&](int b) { return g.info1(b); }));
  g.band(cells(kTopBand, [&](int b) { return g.info2(b); }));
  g.line(kBelowTop);

  // 辰 and 酉 beside the pillars and the two dates.
  std::string pillars = "│      四柱  ";
  for (int p : c.pillars) {
    const auto parts = domain::Ganzhi{p}.parts();
    pillars.append(parts[0]).append(parts[1]).append(" ");
  }
  pillars += "          │";
  char solar[64];
  std::snprintf(solar, sizeof solar, "%04d-%02d-%02d %02d:%02d", m.year, m.month, m.day, m.hour, m.minute);
  const std::string solarLine = std::string("│　　　阳历　") + solar + "          " + "    │";
  const std::string_view sideCentres[4] = {kCentreWide, pillars, kCentreGap, solarLine};
  for (int k = 1; k <= 4; ++k) g.side(g.starLine(kChen, k), sideCentres[k - 1], g.starLine(kYou, k));
  g.side(g.info1(kChen), kCentreSpaces, g.info1(kYou));
  std::string lunarLine = "│　　　阴历　";
  lunarLine.append(c.yearStem.text()).append(c.yearBranch.text()).append("年");
  const std::string_view monthName = kMonthNames[c.lunar.month - 1];
  if (c.lunar.leap)
    lunarLine.append("闰").append(monthName).append("月").append(dayName(c.lunar.day)).append("日");
  else
    lunarLine.append(monthName).append("月").append(dayName(c.lunar.day)).append("日  ");
  lunarLine += "　　　　　　│";
  g.side(g.info2(kChen), lunarLine, g.info2(kYou));
  g.line(kMiddle);

  // 卯 and 戌 beside the 局, the 命主 and 身主, and the 截空.
  const std::string juLine = std::string("│　　　") + (c.yearStem.yang() ? "阳" : "阴") + (c.input.female ? "女" : "男") +
                             "　" + std::string(c.juText) + "　　　　　　　　│";
  const std::string zhuLine =
      std::string("│      命主  ") + std::string(c.mingZhu) + "  身主  " + std::string(c.shenZhu) + "          │";
  const std::string_view lowerCentres[4] = {juLine, kCentreSpaces, zhuLine, kCentreSpaces};
  for (int k = 1; k <= 4; ++k) g.side(g.starLine(kMao, k), lowerCentres[k - 1], g.starLine(kXu, k));
  g.line(std::string("│　　　　　　　　　　│　　　正空在") + std::string(c.zhengKong.text()) + "　傍空在" +
         std::string(c.pangKong.text()) + "　　　　　　　　　│　　　　　　　　　　│");
  g.side(g.info1(kMao), kCentreWide, g.info1(kXu));
  g.side(g.info2(kMao), kCentreFooter, g.info2(kXu));
  g.line(kAboveBottom);

  for (int k = 1; k <= 5; ++k) g.band(cells(kBottomBand, [&](int b) { return g.starLine(b, k); }));
  g.line(kBlankCells);
  g.band(cells(kBottomBand, [&](int b) { return g.info1(b); }));
  g.band(cells(kBottomBand, [&](int b) { return g.info2(b); }));
  g.line(kBottom);
  return g.take();
}

}  // namespace navrelo::divination::ziwei
