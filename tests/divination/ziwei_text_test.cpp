// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's text grid: golden charts byte for byte in GBK, and the width of every line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "calendar/chinese_calendar.h"
#include "divination/ziwei/ziwei_chart.h"
#include "divination/ziwei/ziwei_text.h"
#include "text/gbk.h"

namespace zw = navrelo::divination::ziwei;
using navrelo::calendar::Moment;

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string gbkChart(const Moment& m, bool female, int detail, int stars) {
  const zw::ZiweiResult r =
      zw::computeZiweiChart({m, female, static_cast<zw::ChartDetail>(detail), static_cast<zw::StarDetail>(stars)});
  EXPECT_TRUE(r) << r.error;
  return r ? navrelo::text::utf8ToGbk(zw::ziweiChartText(*r.chart)) : std::string();
}

// Every line is 90 GBK bytes followed by CR LF, and there are 33 of them.
void expectGrid(const std::string& gbk) {
  size_t at = 0, lines = 0;
  while (at < gbk.size()) {
    const size_t end = gbk.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "line " << lines << " has no CR LF";
    EXPECT_EQ(end - at, zw::kZiweiLineBytes) << "line " << lines << ": " << navrelo::text::gbkToUtf8(gbk.substr(at, end - at));
    EXPECT_EQ(gbk.find('\n', at), end + 1);
    at = end + 2;
    ++lines;
  }
  EXPECT_EQ(lines, 33u);
}

}  // namespace

// One fixed moment at each chart detail, stored as the GBK bytes the grid must be.
TEST(ZiweiText, GoldenChartPerChartDetail) {
  const Moment m{1990, 6, 15, 10, 30, 0};
  for (int detail = 0; detail <= 3; ++detail) {
    SCOPED_TRACE(detail);
    const std::string expected =
        readFile(std::string(NAVRELO_TEST_DATA) + "/ziwei/1990-06-15_1030_male_detail" + std::to_string(detail) + ".txt");
    ASSERT_FALSE(expected.empty());
    const std::string got = gbkChart(m, false, detail, 3);
    EXPECT_EQ(got, expected) << navrelo::text::gbkToUtf8(got);
    expectGrid(expected);
  }
}

// Across the whole range, both sexes and every detail, the grid keeps its widths: long 大限
// texts, leap months, 命◆身, ideographic brightness blanks and crowded palaces included.
TEST(ZiweiText, EveryLineIsNinetyBytes) {
  const long first = navrelo::calendar::daysFromCivil(1901, 2, 19);
  const long last = navrelo::calendar::daysFromCivil(2048, 12, 31);
  int n = 0;
  for (long d = first; d <= last; d += 97, ++n) {
    Moment m = navrelo::calendar::civilFromDays(d);
    m.hour = n % 24;
    m.minute = (n * 7) % 60;
    SCOPED_TRACE(navrelo::calendar::formatMoment(m));
    expectGrid(gbkChart(m, n % 2 == 1, n % 4, (n / 4) % 4));
    if (HasFailure()) return;
  }
}

TEST(ZiweiText, ColumnSlice) {
  struct Case {
    const char* text;
    size_t from, width;
    const char* expected;
  } cases[] = {
      {"廉贞禄庙", 0, 2, "廉"},   {"廉贞禄庙", 6, 2, "庙"}, {"廉贞禄庙", 8, 2, "  "},
      {"  衰", 0, 2, "  "},       {"  衰", 2, 2, "衰"},     {"2-11   ", 0, 7, "2-11   "},
      {"a廉", 0, 2, "a "},        {"a廉", 1, 2, "廉"},      {"", 0, 3, "   "},
  };
  for (const Case& c : cases) EXPECT_EQ(zw::columnSlice(c.text, c.from, c.width), c.expected) << c.text << " " << c.from;
}
