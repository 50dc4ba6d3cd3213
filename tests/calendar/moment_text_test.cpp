// SPDX-License-Identifier: GPL-3.0-or-later
// The one grammar of typed moments: every accepted form gives the same moment, and every
// refusal says which of the three things is wrong (unreadable, no such date, out of range).
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

#include "calendar/moment_text.h"

using navrelo::calendar::Moment;
using navrelo::calendar::MomentText;
using navrelo::calendar::ParseMoment;
using navrelo::calendar::ReadNumberIn;
using Status = MomentText::Status;

TEST(MomentText, EveryFormReadsTheSameMoment) {
  const Moment m{2016, 2, 4, 18, 30, 15};
  const char* const forms[] = {
      "2016-02-04 18:30:15", "2016-2-4 18:30:15",    " 2016-02-04   18:30:15 ", "2016-02-04T18:30:15",
      "２０１６－０２－０４　１８：３０：１５", "2016年2月4日18时30分15秒", "2016 年 2 月 4 日 18 点 30 分 15 秒",
  };
  for (const char* f : forms) {
    const MomentText t = ParseMoment(f);
    ASSERT_TRUE(t.ok()) << f << ": " << t.message;
    EXPECT_EQ(t.moment, m) << f;
    EXPECT_TRUE(t.hasTime && t.hasMinute) << f;
  }
  const MomentText date = ParseMoment("2016-02-04");
  ASSERT_TRUE(date.ok());
  EXPECT_EQ(date.moment, (Moment{2016, 2, 4, 0, 0, 0}));
  EXPECT_FALSE(date.hasTime);
  const MomentText hour = ParseMoment("2016-02-04 18");
  ASSERT_TRUE(hour.ok());
  EXPECT_TRUE(hour.hasTime && !hour.hasMinute);
  EXPECT_TRUE(ParseMoment("2016年2月4日").ok());
}

TEST(MomentText, RefusalsNameTheirCause) {
  const struct {
    std::string text;
    Status status;
    const char* words;
  } cases[] = {
      {"", Status::Unreadable, "无法识别的时间"},
      {"abc", Status::Unreadable, "无法识别的时间"},
      {"20160-02-04", Status::Unreadable, "无法识别的时间"},
      {"2016-02-04 18:", Status::Unreadable, "无法识别的时间"},
      {"2016-02-0418:30", Status::Unreadable, "无法识别的时间"},
      {"-2016-02-04", Status::Unreadable, "无法识别的时间"},
      {"2016-02-04 18:30 x", Status::Unreadable, "无法识别的时间"},
      {"2016年2月", Status::Unreadable, "无法识别的时间"},
      {"2015-02-29", Status::NoSuchDate, "日期不存在"},
      {"2016-02-04 24:00", Status::NoSuchDate, "日期不存在"},
      {"2016-13-01", Status::NoSuchDate, "日期不存在"},
      {"2016年2月30日", Status::NoSuchDate, "日期不存在"},
      {"1899-12-31", Status::OutOfRange, "超出支持的范围（1901-02-19 至 2048-12-31）"},
      {"1901-02-18 23:59:59", Status::OutOfRange, "超出支持的范围"},
      {"2101-01-01", Status::OutOfRange, "超出支持的范围"},
      {"0100-01-01", Status::OutOfRange, "超出支持的范围"},
  };
  for (const auto& c : cases) {
    const MomentText t = ParseMoment(c.text);
    EXPECT_EQ(t.status, c.status) << c.text;
    EXPECT_NE(t.message.find(c.words), std::string::npos) << c.text << ": " << t.message;
  }
  EXPECT_TRUE(ParseMoment("1901-02-19 00:00:00").ok());
  EXPECT_TRUE(ParseMoment("2048-12-31 23:59:59").ok());
}

// The hostile texts that overflowed the stack of a regular expression: answered at once.
TEST(MomentText, LongTextsAreRefusedAtAGlance) {
  const std::string texts[] = {std::string(100000, ' '), std::string(1 << 20, '1'),
                               "2016-02-04" + std::string(100000, ' '), std::string(50000, '-')};
  for (const auto& t : texts) {
    const auto t0 = std::chrono::steady_clock::now();
    const MomentText r = ParseMoment(t);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(r.status, Status::Unreadable);
    EXPECT_LT(r.message.size(), 300u);  // the text is quoted short
    EXPECT_LT(ms, 50);
  }
}

TEST(MomentText, NumbersWithinTheirRange) {
  const struct {
    std::string text;
    bool ok;
  } cases[] = {{"2016", true},  {"１８８０", true}, {" 2079 ", true},  {"1879", false}, {"2080", false},
               {"-5", false},   {"0", false},      {"", false},       {"20x6", false}, {"+2016", false},
               {std::string(30, '9'), false},      {"2016.0", false}};
  for (const auto& c : cases) {
    const auto n = ReadNumberIn(c.text, 1880, 2079, "年份");
    EXPECT_EQ(n.value.has_value(), c.ok) << c.text;
    if (!c.ok) EXPECT_NE(n.message.find("1880 至 2079"), std::string::npos) << n.message;
  }
}

// Up to 18 digits are a value; a longer run of digits (more than a long long holds, once read
// digit by digit past its end) is out of range, however wide the range.
TEST(MomentText, LongRunsOfDigitsAreOutOfRange) {
  const long long kMax = std::numeric_limits<long long>::max();
  EXPECT_EQ(ReadNumberIn("999999999999999999", 0, kMax, "号码").value, 999999999999999999LL);
  for (const std::string& text : {std::string("2222222222222222222"), std::string(64, '9'), std::string(19, '0')}) {
    const auto n = ReadNumberIn(text, 0, kMax, "号码");
    EXPECT_FALSE(n.value.has_value()) << text;
    EXPECT_NE(n.message.find("须在 0 至 9223372036854775807 之间"), std::string::npos) << n.message;
  }
}
