// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/online_query.h"

#include <gtest/gtest.h>

#include "text/gbk.h"

using namespace navrelo::chart;

namespace {
// Checks the online chart query. CheckOnlineChartInput validates name lengths, OnlineChartBody
// builds the percent-encoded GBK form body, and OnlineChartPage cuts a GBK answer between markers
// and wraps the cut in a page of its own. Every case starts from input, which fixes gender, date
// and time, so that only the surname and given name vary.
OnlineChartInput input(std::string surname, std::string given) {
  OnlineChartInput in;
  in.surname = std::move(surname);
  in.givenName = std::move(given);
  in.gender = "男";
  in.year = "2014";
  in.month = "01";
  in.day = "05";
  in.hour = "08";
  in.minute = "30";
  return in;
}
}  // namespace

// Lengths count GBK bytes, two per Chinese character. "a" is one byte, so it is too short to be a
// surname. 欧阳修 is six bytes, over the four-byte limit, and 子涵子涵 is eight bytes, over six.
// surnameField records which field the message belongs to.
TEST(OnlineChartQuery, ChecksLengthsInGbkBytesInOrder) {
  struct Case {
    const char* surname;
    const char* given;
    const char* message;
    bool surnameField;
  } cases[] = {
      {"", "子涵", "姓氏没有输入", true},
      {"a", "子涵", "姓氏没有输入", true},
      {"欧阳修", "子涵", "姓氏不能超过两个汉字", true},
      {"李", "子涵子涵", "名不能超过三个汉字", false},
      {"李", "", "名未输入", false},
      {"李", "x", "名未输入", false},
  };
  for (const auto& c : cases) {
    const auto r = CheckOnlineChartInput(input(c.surname, c.given));
    EXPECT_FALSE(r.ok) << c.surname << c.given;
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.surnameField, c.surnameField);
  }
  // Four bytes of surname and six of given name are exactly the limits, so both are accepted.
  EXPECT_TRUE(CheckOnlineChartInput(input("欧阳", "子涵涵")).ok);
}

TEST(OnlineChartQuery, BodyEncodesEveryGbkByte) {
  auto in = input("李", "a");
  // 李 is C0 EE in GBK; "a" is encoded too, without a leading zero rule for 0x61.
  EXPECT_EQ(OnlineChartBody(in),
            "xing=%C0%EE&ming=%61&xingbie=%C4%D0&xuexing=A&nian=2014&yue=01&ri=05&hh=08&mm=30");
}

// The answer is built in UTF-8 and converted to GBK, because OnlineChartPage works on GBK bytes.
// The junk before the start marker and the "tail" after the table's end must both be dropped.
TEST(OnlineChartQuery, PageCutsBetweenMarkersAndPutsTheScore) {
  const std::string start =
      "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" bgcolor=\"#5391EE\"  "
      "style=\"MARGIN-BOTTOM: 10px; table-layout:fixed;word-wrap:break-word;\">";
  const std::string answer = navrelo::text::utf8ToGbk(
      "junk" + start + "<tr><td>八字</td>重要说明：本结果为系统自动分析，仅供参考，八字缺什么与补什么无关，具体应由专业老师分析！" +
      "</tr>\r\n  </TBODY>\r\n</TABLE>tail");
  // The score 88 is written as "分数：88" right after the first cell of the cut table.
  const std::string page = navrelo::text::gbkToUtf8(OnlineChartPage(answer, ChartMarkers::QueryInputs, 88));
  EXPECT_EQ(page.rfind("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\r\n<title>生辰八字</title>", 0), 0u);
  EXPECT_NE(page.find("<tbody><tr><td>八字</td>分数：88"), std::string::npos);
  EXPECT_EQ(page.find("tail"), std::string::npos);
  // The other button's markers are absent: only the head remains.
  const std::string bare = navrelo::text::gbkToUtf8(OnlineChartPage(answer, ChartMarkers::ChartPage, 88));
  // With markers that the answer lacks, the page stops right after the opening "<tbody>" of its
  // own head.
  EXPECT_EQ(bare.substr(bare.size() - 7), "<tbody>");
}
