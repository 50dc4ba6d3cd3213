// SPDX-License-Identifier: GPL-3.0-or-later
// The gender, zodiac, animals, almanac and festivals commands.
#include <gtest/gtest.h>

#include <string>

#include "support/run_navrelo.h"

using navrelo::tests::RunNavrelo;

TEST(CliGender, AnswerAsJsonAndText) {
  // The JSON form gives the favourable lunar months for this year and the next, plus the display
  // lines, with the given name placed in the greeting.
  auto r = RunNavrelo("gender --age 21 --want 男 --name 芳芳 --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "{\"ok\":true,\"thisYear\":[\"一月\"],\"nextYear\":[\"二月\",\"三月\",\"五月\",\"八月\"],"
            "\"lines\":[\"亲爱的芳芳,你好\",\"您如果想生个小王子，那么建议您在农历 今年 ：一月   明年：二月 三月 五月 八月  "
            "怀孕的话机会比较大！\"]}\n");
  // Without --json the same lines are printed as plain text, and without --name the greeting reads
  // 朋友.
  r = RunNavrelo("gender --age 18 --want 女");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "亲爱的朋友,你好\n您如果想生个小公主，那么建议您在农历 今年 ：一月 三月   明年：二月 四月 五月 十一月 十二月  "
            "怀孕的话机会比较大！\n");
}

TEST(CliGender, BadInputIsRefused) {
  // Ages 17 and 46 lie outside the range, abc is not a number, a flag is missing or 猫 is not a
  // sex; each exits with code 2 and prints nothing.
  for (const char* args : {"gender --age 17 --want 男", "gender --age 46 --want 女", "gender --age abc --want 男",
                           "gender --want 男", "gender --age 22 --want 猫", "gender --age 22"}) {
    const auto r = RunNavrelo(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_EQ(r.out, "") << args;
  }
  const auto r = RunNavrelo("gender --age 50 --want 男 --json");
  EXPECT_EQ(r.code, 2);
  // Under --json a refusal still writes an ok:false object to stdout, and its error names the 18
  // to 45 age range.
  EXPECT_EQ(r.out.rfind("{\"ok\":false,\"error\":\"--age 须为18至45之间的虚岁", 0), 0u) << r.out;
}

TEST(CliZodiac, SignsAndRefusals) {
  // A birthday in MM-DD form gives the Chinese sign name, its number and its English name.
  auto r = RunNavrelo("zodiac 06-21 --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "{\"ok\":true,\"chinese\":\"双子座\",\"number\":3,\"english\":\"Gemini\"}\n");
  // 02-29 is accepted because it exists in leap years, while 02-30 and 04-31 exist in no year at
  // all.
  r = RunNavrelo("zodiac 02-29");  // a birthday of leap years
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "双鱼座\t12\tPisces\n");
  EXPECT_EQ(RunNavrelo("zodiac 02-30").code, 2);  // no such day
  EXPECT_EQ(RunNavrelo("zodiac 04-31").code, 2);
  // An out-of-range month or day, a missing dash, a missing argument and a non-numeric day are
  // each refused.
  for (const char* args : {"zodiac 13-01", "zodiac 06-32", "zodiac 0621", "zodiac", "zodiac 6-x"})
    EXPECT_EQ(RunNavrelo(args).code, 2) << args;
}

TEST(CliAnimals, TableWithTerminalLineEnds) {
  const auto r = RunNavrelo("animals");
  EXPECT_EQ(r.code, 0);
  // The table starts with the animal header row and ends its lines with LF only, never CR.
  EXPECT_EQ(r.out.rfind("鼠   牛   虎", 0), 0u);
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
  // Years are laid out twelve to a row, so the row from 2092 to 2103 must appear whole.
  EXPECT_NE(r.out.find("\n2092 2093 2094 2095 2096 2097 2098 2099 2100 2101 2102 2103\n"), std::string::npos);
  EXPECT_NE(RunNavrelo("animals --json").out.find("\",\"1900 1901 "), std::string::npos);
}

TEST(CliAlmanac, OneEntryPerDay) {
  // The output holds one object per day, from the first of the month to the 31st, and nothing from
  // the next month.
  auto r = RunNavrelo("almanac 2026-12 --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("{\"ok\":true,\"month\":\"2026-12\",\"days\":[{\"date\":\"2026-12-01\",", 0), 0u)
      << r.out.substr(0, 200);
  EXPECT_NE(r.out.find("{\"date\":\"2026-12-13\",\"lunar\":\"十一月初五\",\"dayPillar\":\"辛酉\",\"dayOfficer\":\"收\","
                       "\"spirit\":\"明堂\",\"auspicious\":true}"),
            std::string::npos);
  EXPECT_NE(r.out.find("{\"date\":\"2026-12-31\","), std::string::npos);
  EXPECT_EQ(r.out.find("2027-01-01"), std::string::npos);
  r = RunNavrelo("almanac 2026-12");
  // The text form is tab-separated, and the JSON value auspicious true is shown there as 黄道.
  EXPECT_NE(r.out.find("2026-12-13\t十一月初五\t辛酉\t收\t明堂\t黄道\n"), std::string::npos);
  // A bad month, a year past the range, a missing month and a non-numeric year each exit with code
  // 2.
  for (const char* args : {"almanac 2026-13", "almanac 2049-01", "almanac 2026", "almanac x-1"})
    EXPECT_EQ(RunNavrelo(args).code, 2) << args;
  // A month before the range is refused with an ok:false object under --json.
  r = RunNavrelo("almanac 1900-01 --json");
  EXPECT_EQ(r.out.rfind("{\"ok\":false,\"error\":", 0), 0u) << r.out;
}

TEST(CliFestivals, DateOrderedList) {
  // Festivals are listed in date order, and 除夕 comes immediately before 春节.
  auto r = RunNavrelo("festivals 2026 --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("{\"ok\":true,\"year\":2026,\"festivals\":[{\"name\":\"元旦\",\"date\":\"2026-01-01\"},{\"name\":\"腊八节\",\"date\":\"2026-01-26\"},", 0), 0u)
      << r.out.substr(0, 200);
  EXPECT_NE(r.out.find("{\"name\":\"除夕\",\"date\":\"2026-02-16\"},{\"name\":\"春节\",\"date\":\"2026-02-17\"}"),
            std::string::npos);
  r = RunNavrelo("festivals 2026");
  EXPECT_NE(r.out.find("2026-09-25\t中秋节\n"), std::string::npos);
  // Years outside the range, a non-numeric year and a missing year each exit with code 2.
  for (const char* args : {"festivals 1901", "festivals 2050", "festivals twenty", "festivals"})
    EXPECT_EQ(RunNavrelo(args).code, 2) << args;
}
