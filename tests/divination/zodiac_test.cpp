// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "divination/zodiac.h"
#include "text/gbk.h"

using namespace navrelo::divination;

// Each row checks both sides of a boundary. For example, 6/21 is still 双子座 (number 3) and 6/22 is
// already 巨蟹座 (4). Likewise 1/19 stays 魔蝎座 and 1/20 becomes 水瓶座. The date 2/30, which does not
// exist, still gets 双鱼座. Only an out-of-range month (13 or 0) yields the empty sign, with number 0
// and empty names.
TEST(SignOfDate, BoundariesAndImpossibleDates) {
  struct Case {
    int month, day;
    const char* chinese;
    int number;
    const char* english;
  };
  const Case cases[] = {
      {6, 21, "双子座", 3, "Gemini"},    {6, 22, "巨蟹座", 4, "Cancer"},   {12, 31, "魔蝎座", 10, "Capricorn"},
      {1, 1, "魔蝎座", 10, "Capricorn"}, {1, 19, "魔蝎座", 10, "Capricorn"}, {1, 20, "水瓶座", 11, "Aquarius"},
      {3, 20, "双鱼座", 12, "Pisces"},   {3, 21, "白羊座", 1, "Aries"},     {2, 30, "双鱼座", 12, "Pisces"},
      {9, 23, "天平座", 7, "Libra"},     {12, 22, "魔蝎座", 10, "Capricorn"}, {13, 1, "", 0, ""},
      {0, 15, "", 0, ""},
  };
  for (const auto& c : cases) {
    // The three fields are compared separately, and the month/day is streamed into each message so
    // that a failing row names its date.
    const ZodiacSign s = SignOfDate(c.month, c.day);
    EXPECT_EQ(s.chinese, c.chinese) << c.month << "/" << c.day;
    EXPECT_EQ(s.number, c.number) << c.month << "/" << c.day;
    EXPECT_EQ(s.english, c.english) << c.month << "/" << c.day;
  }
}

TEST(AnimalYearTexts, KeysSelectTheirTextsExactly) {
  const auto keys = AnimalYearKeys();
  EXPECT_EQ(keys[0], "生肖鼠的2016年的运程 ");
  EXPECT_EQ(keys[11], "生肖猪的2016年的运程 ");
  EXPECT_EQ(AnimalYearInitialKey(), "生肖猴的2016年的运程 ");
  std::set<std::string> distinct;
  for (const std::string& k : keys) {
    const auto text = AnimalYearText(k);
    ASSERT_TRUE(text) << k;
    distinct.emplace(*text);
    // The size is measured after conversion to GBK, so 1720 and 2008 are GBK byte counts, not
    // UTF-8 lengths.
    const size_t gbk = navrelo::text::utf8ToGbk(*text).size();
    EXPECT_GE(gbk, 1720u) << k;
    EXPECT_LE(gbk, 2008u) << k;
    // Paragraphs open with four blanks; lines end with CR LF only.
    const std::string body = k == keys[0] ? std::string(text->substr(text->find("\r\n") + 2)) : std::string(*text);
    // Each line start must hold four blanks followed by a non-blank, and the next start is two
    // bytes past the CR LF. Because a CR LF at the very end would leave `at` at the end of the
    // string, where the four-blank compare fails, no text may end with a line break.
    for (size_t at = 0; at != std::string::npos;) {
      EXPECT_EQ(body.compare(at, 4, "    "), 0) << k << " at " << at;
      EXPECT_NE(body[at + 4], ' ') << k;
      const size_t next = body.find("\r\n", at);
      at = next == std::string::npos ? next : next + 2;
    }
    // The text must not open with a bare line feed.
    EXPECT_EQ(std::string(*text).find('\n', 0) == 0, false);
  }
  // All twelve keys must select different texts, so no key falls back to another's text.
  EXPECT_EQ(distinct.size(), 12u);
  EXPECT_EQ(AnimalYearText(keys[0])->rfind("总体运势总评\r\n    ", 0), 0u);
  // Without the trailing blank (or with anything else) no text is selected.
  EXPECT_FALSE(AnimalYearText("生肖鼠的2016年的运程"));
  EXPECT_FALSE(AnimalYearText("生肖鼠的2016年的运程  "));
  EXPECT_FALSE(AnimalYearText(""));
}

TEST(AnimalYearTable, RowsOfTwelveUnderTheAnimals) {
  const std::string t = AnimalYearTable();
  EXPECT_EQ(t.rfind("鼠   牛   虎   兔   龙   蛇   马   羊   猴   鸡   狗   猪\r\n"
                    "子   丑   寅   卯   辰   巳   午   未   申   酉   戌   亥\r\n"
                    "1900 1901 1902 1903 1904 1905 1906 1907 1908 1909 1910 1911\r\n"
                    "1912 1913",
                    0),
            0u);
  const std::string last = "2092 2093 2094 2095 2096 2097 2098 2099 2100 2101 2102 2103\r\n";
  ASSERT_GE(t.size(), last.size());
  EXPECT_EQ(t.substr(t.size() - last.size()), last);
  // Two heading rows and 17 rows of years; 2016 stands in the monkey's column.
  size_t rows = 0;
  // Every row, the last one included, ends in CR LF, so counting CR LF counts rows. That gives two
  // heading rows plus 1900–2103, which is 204 years or 17 rows of 12.
  for (size_t at = t.find("\r\n"); at != std::string::npos; at = t.find("\r\n", at + 2)) ++rows;
  EXPECT_EQ(rows, 19u);
  const size_t row2016 = t.find("2016");
  // Each year cell is four digits plus one blank, five bytes in all. The row of 2016 starts at
  // 2008, so 2016 sits 40 bytes in, and 40 / 5 = 8 is the column under 猴.
  EXPECT_EQ((row2016 - t.rfind("\r\n", row2016) - 2) / 5, 8u);
}
