// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/run_navrelo.h"

using navrelo::tests::RunNavrelo;

// The card for a typed moment is six lines in a fixed order: year and month, the bare day, the
// weekday, the zero-padded time, the lunar date and the four pillars. With --json the object opens
// with ok true and then yearMonth.
TEST(CliCard, SixLinesOfAMoment) {
  auto r = RunNavrelo("card '2026-12-13 01:25:30'");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "2026年12月\n13\n星期日\n01:25:30\n农历:二零二六年十一月初五\n四柱:丙午 庚子 辛酉 己丑\n");
  r = RunNavrelo("card --json");
  EXPECT_EQ(r.code, 0);
  // rfind with a start position of 0 only matches at the very beginning, so comparing its result
  // with 0 checks that the output starts with the prefix.
  EXPECT_EQ(r.out.rfind("{\"ok\":true,\"yearMonth\":", 0), 0u) << r.out;
}

TEST(CliCard, UnreadableMomentIsRefused) {
  // February 30 does not exist, 24 is no hour and a plain word is no moment; each exits with code
  // 2 and a JSON error object.
  for (const char* bad : {"'2026-02-30 10:00:00'", "'2026-12-13 24:00'", "tomorrow"}) {
    auto r = RunNavrelo(std::string("card ") + bad + " --json");
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_EQ(r.out.rfind("{\"ok\":false,\"error\":", 0), 0u) << r.out;
  }
}

TEST(CliWorldClock, ComputerTimeInEachZone) {
  // RunNavrelo's child inherits TZ, so the typed moment is read as Beijing time: 01:25:30 there is
  // 17:25:30 UTC on the 12th, which is 9:25:30 in Seattle (UTC-8) and 12:25:30 in New York
  // (UTC-5).
  setenv("TZ", "Asia/Shanghai", 1);
  auto r = RunNavrelo("worldclock '2026-12-13 01:25:30'");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "中国北京标准时间:2026年12月13日1时25分30秒 星期日\n英国伦敦标准时间:2026年12月12日17时25分30秒 星期六\n"
            "西雅图标准时间:2026年12月12日9时25分30秒 星期六\n美国纽约标准时间:2026年12月12日12时25分30秒 星期六\n");
  // A computer in New York in summer.
  setenv("TZ", "America/New_York", 1);
  // Midnight in New York in July (UTC-4) is 04:00 UTC, which is 12:00 in Shanghai and 21:00 the
  // day before in Los Angeles (UTC-7); zero minutes and seconds are left out of the text.
  r = RunNavrelo("worldclock '2026-07-15 00:00:00' --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("\"zone\":\"Asia/Shanghai\",\"text\":\"2026年7月15日12时 星期三\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"zone\":\"America/Los_Angeles\",\"text\":\"2026年7月14日21时 星期二\""), std::string::npos);
  unsetenv("TZ");
  EXPECT_EQ(RunNavrelo("worldclock '2026-13-01'").code, 2);
}

TEST(CliTermList, TheListAsShownAndItsRange) {
  auto r = RunNavrelo("termlist 2026");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("立春:2026年2月4日4时2分8秒\n雨水:2026年2月", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\n小寒:2026年1月"), std::string::npos);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 24);
  // 2080 is refused, as are a year with a letter and an empty year, each with code 2.
  for (const char* bad : {"2080", "20a6", ""}) {
    r = RunNavrelo(std::string("termlist ") + bad + " --json");
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_EQ(r.out.rfind("{\"ok\":false,\"error\":", 0), 0u) << r.out;
  }
}
