// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "divination/gender.h"

using namespace navrelo::divination;

namespace {

struct AnswerCase {
  const char* age;
  const char* wish;
  const char* line;
};

// Each row pairs an age text and a wish with the exact line expected. The spaces inside the lines,
// such as three before 明年 and two before 怀孕, are compared byte for byte, so any edit must keep
// them.
const AnswerCase kAnswers[] = {
    {"18", "小公主",
     "您如果想生个小公主，那么建议您在农历 今年 ：一月 三月   明年：二月 四月 五月 十一月 十二月  怀孕的话机会比较大！"},
    {"21", "小王子", "您如果想生个小王子，那么建议您在农历 今年 ：一月   明年：二月 三月 五月 八月  怀孕的话机会比较大！"},
    {"45", "小王子",
     "您如果想生个小王子，那么建议您在农历 今年 ：二月 三月 七月 九月 十一月 十二月   明年：一月 二月 三月 四月 五月 六月 "
     "七月 八月 九月 十月 十一月 十二月  怀孕的话机会比较大！"},
    {"45", "小公主",
     "您如果想生个小公主，那么建议您在农历 今年 ：一月 四月 五月 六月 八月 十月   明年：一月 二月 三月 四月 五月 六月 "
     "七月 八月 九月 十月 十一月 十二月  怀孕的话机会比较大！"},
    // Ages outside the table, texts that are not plain numbers, and other wishes: no answer.
    {"17", "小王子", ""},
    {"46", "小公主", ""},
    {"", "小王子", ""},
    {"022", "小王子", ""},
    {"22岁", "小王子", ""},
    {"22", "男", ""},
    {"22", "", ""},
};

}  // namespace

TEST(ConceptionAnswer, LinesFollowTheTableWithTheirExactSpacing) {
  // All rows run inside one test, so the streamed age and wish show which row failed.
  for (const auto& c : kAnswers) EXPECT_EQ(ConceptionAnswerLine(c.age, c.wish), c.line) << c.age << " " << c.wish;
}

TEST(ConceptionAnswer, GreetingThenCrLfThenAnswer) {
  // An empty name is greeted as 朋友. Age 17 is outside the table, so its answer line is empty and
  // only the greeting and CRLF remain.
  EXPECT_EQ(ConceptionAnswerText("", "17", "小王子"), "亲爱的朋友,你好\r\n");
  EXPECT_EQ(ConceptionAnswerText("芳芳", "21", "小王子"),
            "亲爱的芳芳,你好\r\n" + ConceptionAnswerLine("21", "小王子"));
}

TEST(SexTable, EdgesOfTheTable) {
  EXPECT_EQ(TableSex(18, 1), ChildSex::Girl);
  EXPECT_EQ(TableSex(45, 12), ChildSex::Boy);
  EXPECT_EQ(TableSex(21, 1), ChildSex::Boy);
  // Ages outside 18..45 and months outside 1..12 have no entry and give nullopt.
  EXPECT_EQ(TableSex(17, 1), std::nullopt);
  EXPECT_EQ(TableSex(46, 1), std::nullopt);
  EXPECT_EQ(TableSex(30, 0), std::nullopt);
  EXPECT_EQ(TableSex(30, 13), std::nullopt);
  // Every row answers every month, so this year's and next year's lists of both wishes
  // together cover the twelve months exactly.
  for (int age = 18; age <= 44; ++age) {
    const auto boys = MonthsForSex(age, ChildSex::Boy);
    const auto girls = MonthsForSex(age, ChildSex::Girl);
    ASSERT_TRUE(boys && girls);
    // The two this-year list sizes add up to 12, so each month falls to exactly one of boy or
    // girl.
    EXPECT_EQ(boys->thisYear.size() + girls->thisYear.size(), 12u) << age;
    // Next year's months for one age are this year's months for the age after it. For example, age
    // 18's next-year list must equal age 19's this-year list.
    EXPECT_EQ(boys->nextYear, MonthsForSex(age + 1, ChildSex::Boy)->thisYear) << age;
  }
}
