// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "support/run_navrelo.h"

using navrelo::tests::RunNavrelo;

// An answer exits with code 0 and prints one JSON line. A refused moment exits with code 2, with
// ok false, the message, and code badInput.
TEST(CliCalendar, MomentInAndOutOfRange) {
  // 18:00 falls after 立春 at 17:46:02, so the year and month pillars are already 丙申 and 庚寅, while
  // the lunar date is still 2015-12-26. pillarNumbers are cycle indices: 丙申 is 33, since 33 % 10 =
  // 3 (丙) and 33 % 12 = 9 (申).
  auto r = RunNavrelo("calendar '2016-02-04 18:00' --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "{\"ok\":true,\"lunar\":{\"year\":2015,\"month\":12,\"day\":26,\"leap\":false},"
            "\"pillars\":[\"丙申\",\"庚寅\",\"丙辰\",\"丁酉\"],\"pillarNumbers\":[33,27,53,34],"
            "\"nayin\":[\"山下火\",\"松柏木\",\"沙中土\",\"山下火\"]}\n");
  // Outside the calendar's range there are no pillars to give: refused, never an empty answer.
  r = RunNavrelo("calendar '1901-02-18 23:59:59' --json");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.out,
            "{\"ok\":false,\"error\":\"日期超出支持的范围（1901-02-19 至 2048-12-31）：“1901-02-18 23:59:59”\","
            "\"code\":\"badInput\"}\n");
  // A text the moment grammar cannot read is refused with the same exit code.
  EXPECT_EQ(RunNavrelo("calendar 'tomorrow'").code, 2);
}

TEST(CliTerms, NumberingAndRange) {
  auto r = RunNavrelo("terms 2016 --json");
  EXPECT_EQ(r.code, 0);
  // rfind with position 0 tests for a prefix, so the list must start with 立春 at its exact moment.
  EXPECT_EQ(r.out.rfind("{\"ok\":true,\"year\":2016,\"terms\":[{\"number\":1,\"name\":\"立春\",\"moment\":\"2016-02-04 17:46:02\"},", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("{\"number\":23,\"name\":\"小寒\",\"moment\":\"2016-01-06 06:08:23\"}"), std::string::npos);
  for (const char* year : {"2080", "1879", "0", "-5", "2200"}) {
    r = RunNavrelo(std::string("terms ") + year + " --json");
    EXPECT_EQ(r.code, 2) << year;
    EXPECT_NE(r.out.find("\"error\":\"年份 "), std::string::npos) << r.out;
    // A refused year must not be echoed as a formatted date such as year 100.
    EXPECT_EQ(r.out.find("0100-01-01"), std::string::npos) << year;
  }
  EXPECT_EQ(RunNavrelo("terms 20a6").code, 2);
}

TEST(CliBazi, TenFieldsAndPillars) {
  auto r = RunNavrelo("bazi '1990-06-15 12' --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "{\"ok\":true,\"pillars\":[\"庚午\",\"壬午\",\"辛亥\",\"甲午\"],\"dayMasterElement\":\"金\","
            "\"sameKindElements\":\"金土\",\"sameKindScore\":2,\"otherKindElements\":\"火木水\","
            "\"otherKindScore\":6.6,\"balance\":-4.6,\"strengthVerdict\":\"八字过弱\","
            "\"favourableElements\":\"土\",\"sameKindDetail\":\"金 2，土 0， 共计 2 分\","
            "\"otherKindDetail\":\"火 3.6，木 1.3， 水 1.7， 共计 6.6 分\"}\n");
  r = RunNavrelo("bazi '1900-06-15 12' --json");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("超出支持的范围"), std::string::npos) << r.out;
}

// With --late-zi, 23:00 counts as the next lunar day, 26. Without the flag the lunar day stays 25,
// as the next check shows.
TEST(CliChartText, LinesAndLateZi) {
  auto r = RunNavrelo("chart-text 2000 01 01 23 --late-zi");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("公历日期:2000年01月01日 23时\n农历日期:己卯年11月26日 子时\n八字四柱:己卯 丙子 己未 甲子\n", 0), 0u)
      << r.out;
  EXPECT_NE(RunNavrelo("chart-text 2000 01 01 23").out.find("农历日期:己卯年11月25日 子时"), std::string::npos);
  // chart-text needs an hour, so a date alone is refused with code 2.
  EXPECT_EQ(RunNavrelo("chart-text 2000 01 01").code, 2);
}
