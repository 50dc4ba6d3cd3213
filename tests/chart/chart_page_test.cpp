// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chart_page.h"

#include <gtest/gtest.h>

using namespace navrelo::chart;

namespace {

// Checks birthChartPage, which turns a ChartPageInput (year, month, day and hour strings plus one
// option) into the runs of the chart page, and chartPageText, which flattens runs into plain text.
// Each run pairs its text with a flag, a colour and a size. Most tests compare only the texts,
// gathered by texts. The page has a fixed number of runs in a fixed order, so tests address lines
// by index, and an unusable date still yields every run with empty fields.
std::vector<std::string> texts(const std::vector<ChartRun>& runs) {
  std::vector<std::string> t;
  for (const auto& r : runs) t.push_back(r.text);
  return t;
}

// The note opens with CRLF, so in plain text it starts on a line of its own after a blank line.
const std::string kNote =
    "\r\n注:取名软件，属相按立春划分。两个生肖的划分，既不是以公历的1月1日为界限，也不是以农历的正月初一为界限，"
    "而是是从立春开始算的";

}  // namespace

// The four fields are strings and the last field is the option. Score runs embed the same detail
// texts, balance and favourable element that computeBirthChart gives for this moment. The missing
// line lists 水 because its count is 0.
TEST(ChartPage, RunsOfAWorkedExample) {
  const auto runs = birthChartPage({"2016", "02", "04", "18", false});
  const std::vector<ChartRun> expected = {
      {"公历日期:2016年02月04日 18时", true, kPageBlue, 12},
      {"农历日期:丙申年12月26日 酉时", true, kPageBlue, 12},
      {"八字四柱:丙申 庚寅 丙辰 丁酉", true, kPageBlue, 11},
      {"八字五行:", true, kPageBlue, 12},
      {"火,金,金,木,火,土,火,金,", false, kPageBlue, 12},
      {"纳音:山下火(通常指的命)  松柏木 沙中土 山下火", true, kPageBlue, 11},
      {"五行情况:", true, kPageBlue, 12},
      {"【金】3【木】1【水】0【火】3【土】1", false, kPageBlue, 12},
      {"       五行缺： 水", true, kPageRed, 14},
      {"喜用神分析:", true, kPageBlue, 12},
      {"    日主天干为:", true, kPageBlue, 12},
      {"火", false, kPageOrange, 13},
      {"  同类为：火木；异类为：水金土", false, kPageBlue, 13},
      {" 〖同类得分〗：木 1.14，火 3.96， 共计 5.1 分；〖异类得分〗：水 0.5，金 2.7， 土 0.53， 共计 3.73 分；〖差〗：1.37分；"
       "〖综合旺衰得分〗：1.37分，八字偏强；〖八字喜用神〗：水，八字喜「水」 ",
       false, kPageBlue, 13},
      {"「水」就是此命的「喜神」。", false, kPageRed, 14},
      {"取名字建议选择五行含有「水」的名字。", false, kPageRed, 14},
      {kNote, true, kPageRed, 12},
  };
  EXPECT_EQ(runs, expected);
}

// The option is the only difference between the two calls. It moves the lunar day from 25 to 26 at
// hour 23, while the pillars are the same either way.
TEST(ChartPage, HourTwentyThreeAndTheOption) {
  // 2000-01-01 23:00: the pillars already take the next day; only the lunar date follows the option.
  auto ticked = texts(birthChartPage({"2000", "01", "01", "23", true}));
  auto unticked = texts(birthChartPage({"2000", "01", "01", "23", false}));
  EXPECT_EQ(ticked[1], "农历日期:己卯年11月26日 子时");
  EXPECT_EQ(unticked[1], "农历日期:己卯年11月25日 子时");
  EXPECT_EQ(ticked[2], "八字四柱:己卯 丙子 己未 甲子");
  EXPECT_EQ(unticked[2], ticked[2]);
  // The option does nothing at other hours.
  EXPECT_EQ(texts(birthChartPage({"2000", "01", "01", "22", true})),
            texts(birthChartPage({"2000", "01", "01", "22", false})));
}

// The lunar day prints without a leading zero ("12月5日"). When several elements are missing, they
// are listed in the order 土 火 水 木 金.
TEST(ChartPage, NothingMissingAndTwoMissing) {
  auto all = texts(birthChartPage({"2014", "01", "05", "08", false}));
  EXPECT_EQ(all[0], "公历日期:2014年01月05日 08时");
  EXPECT_EQ(all[1], "农历日期:癸巳年12月5日 辰时");
  auto noEarthNoMetal = texts(birthChartPage({"1987", "07", "05", "00", false}));
  EXPECT_EQ(noEarthNoMetal[8], "       五行缺： 土 金");
}

// The cases cover an impossible day, one date on each side of the supported range, and a year that
// is not a number. Each still produces all 17 runs.
TEST(ChartPage, ImpossibleOrOutOfRangeDateStillWritesEveryLine) {
  for (const ChartPageInput& in : {ChartPageInput{"2016", "02", "30", "08", false},
                                   ChartPageInput{"1901", "02", "18", "08", false},
                                   ChartPageInput{"2049", "01", "01", "08", false},
                                   ChartPageInput{"20x6", "02", "03", "08", false}}) {
    auto t = texts(birthChartPage(in));
    ASSERT_EQ(t.size(), 17u);
    // The Gregorian line repeats the input strings as given, even "20x6", because it is built from
    // the text and not from a parsed date.
    EXPECT_EQ(t[0], "公历日期:" + in.year + "年" + in.month + "月" + in.day + "日 08时");
    EXPECT_EQ(t[1], "农历日期:年0月0日 时");
    EXPECT_EQ(t[2], "八字四柱:   ");
    EXPECT_EQ(t[4], "");
    EXPECT_EQ(t[5], "纳音:(通常指的命)    ");
    EXPECT_EQ(t[7], "【金】0【木】0【水】0【火】0【土】0");
    // With all counts at zero, every element is reported missing, in the same 土 火 水 木 金 order.
    EXPECT_EQ(t[8], "       五行缺： 土 火 水 木 金");
    EXPECT_EQ(t[11], "");
    EXPECT_EQ(t[12], "  同类为：；异类为：");
    EXPECT_EQ(t[13], " 〖同类得分〗：；〖异类得分〗：；〖差〗：0分；〖综合旺衰得分〗：0分，；〖八字喜用神〗：，八字喜「」 ");
    EXPECT_EQ(t[14], "「」就是此命的「喜神」。");
  }
}

TEST(ChartPage, PlainText) {
  const std::vector<ChartRun> runs = {{"a", true, kPageBlue, 12}, {"b", false, kPageBlue, 12},
                                      {"c", true, kPageRed, 14}, {"\r\nd", true, kPageRed, 12}};
  // In the expected text, a flagged run after the first starts a new line and an unflagged run
  // continues the current one. A leading CRLF adds one more line break, and the text ends with a
  // newline.
  EXPECT_EQ(chartPageText(runs), "ab\nc\n\nd\n");
}
