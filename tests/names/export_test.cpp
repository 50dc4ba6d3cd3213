// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "names/export.h"
#include "text/gbk.h"

using namespace navrelo::names;
using navrelo::text::utf8ToGbk;

namespace {
const std::vector<ListRow> kRows = {
    {"1", "张子涵", "zhāng zǐ hán ", "火-水-水", "7-3-11", "11-3-12", "12,14,15,13,26", "95"},
};
}

// MeasuredWidth counts characters, not bytes. The four GBK bytes of 张三 measure 2, and a CR LF pair
// counts as one, so the four bytes of a\r\nb measure 3.
TEST(Export, MeasuredWidthCountsPairsAsOne) {
  EXPECT_EQ(MeasuredWidth(utf8ToGbk("张三")), 2u);
  EXPECT_EQ(MeasuredWidth("ab"), 2u);
  EXPECT_EQ(MeasuredWidth("a\r\nb"), 3u);
  EXPECT_EQ(MeasuredWidth(""), 0u);
}

TEST(Export, TextIsPaddedGbkWithCrLf) {
  std::string expected;
  // Builds the expected text one cell at a time: the cell's GBK bytes, then blanks up to the
  // column width w, and none once the measured width reaches w. For example, 汉字笔画 measures 4 in an
  // 8-wide column and so gets 4 blanks.
  auto pad = [&](const std::string& utf8, size_t measured, size_t w) {
    expected += utf8ToGbk(utf8) + std::string(w > measured ? w - measured : 0, ' ');
  };
  pad("序号", 2, 16); pad("名字", 2, 16); pad("汉字拼音", 4, 16); pad("汉字五行", 4, 16);
  pad("汉字笔画", 4, 8); pad("康熙笔画", 4, 16); pad("五格", 2, 8); pad("评分", 2, 8);
  expected += "\r\n";
  // Data cells pad to 16; the width ignores the cell's blanks, which are written as they are.
  pad("1", 1, 16); pad("张子涵", 3, 16); pad("zhāng zǐ hán ", 10, 16); pad("火-水-水", 5, 16);
  pad("7-3-11", 6, 16); pad("11-3-12", 7, 16); pad("12,14,15,13,26", 14, 16); pad("95", 2, 16);
  expected += "\r\n";
  EXPECT_EQ(TextExport(NameListHeaders(), kRows), expected);
  // With no rows the output is the header line alone, so its only CR LF is the last two bytes.
  EXPECT_EQ(TextExport(NameListHeaders(), {}).find("\r\n"), TextExport(NameListHeaders(), {}).size() - 2);
}

TEST(Export, CsvHasTwelveFieldsAndDashesInStrokeCells) {
  std::string header = utf8ToGbk("序号,名字,汉字拼音,汉字五行,汉字笔画,康熙笔画,天格,人格,地格,外格,总格,评分") + "\r\n";
  EXPECT_EQ(CsvExport({}), header);
  // The element cell keeps its ASCII dashes, while each dash of the two stroke cells is written as
  // the two bytes shown. The grid cell's commas split it into five fields, which makes twelve in
  // all.
  std::string expected = header + "1," + utf8ToGbk("张子涵,zhāng zǐ hán ,火-水-水,") + "7\xA8\x44" "3\xA8\x44" "11," +
                         "11\xA8\x44" "3\xA8\x44" "12,12,14,15,13,26,95\r\n";
  EXPECT_EQ(CsvExport(kRows), expected);
  EXPECT_EQ(CsvExport(kRows).substr(0, 2), "\xD0\xF2");  // 序, no byte-order mark
}

// Widths at and beyond the column width: no blanks, the text written whole.
TEST(Export, TextCellsAtOrBeyondTheirWidthGetNoBlanks) {
  std::vector<std::string> headers = NameListHeaders();
  headers[6] = "五格_天人地外总";  // the high-score list's header: 8 measured, column 7 is 8 wide
  // This header is seventeen characters in a 16-wide column, so it is written whole and 名字 follows
  // it with no blank between.
  headers[0] = "一二三四五六七八九十一二三四五六七";
  const std::string longCell = "12,14,15,13,26,99,99";  // 20 wide
  const std::string text = TextExport(headers, {{"1", "张子涵", "", "", "", "", longCell, "95"}});
  const std::string header = text.substr(0, text.find("\r\n"));
  EXPECT_EQ(header.rfind(utf8ToGbk(headers[0]), 0), 0u);
  EXPECT_NE(header.find(utf8ToGbk(headers[0] + "名字")), std::string::npos);
  EXPECT_NE(header.find(utf8ToGbk("五格_天人地外总评分")), std::string::npos);
  EXPECT_NE(text.find(longCell + "95"), std::string::npos);
  // 张子涵 measures 3 and gets 13 blanks, and the empty pinyin cell after it gets all 16.
  EXPECT_NE(text.find(utf8ToGbk("张子涵") + std::string(13, ' ') + std::string(16, ' ')), std::string::npos);
}
