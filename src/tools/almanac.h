// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 黄道吉日 month view: for every day of a Gregorian month its lunar date, day pillar, the
// 值神 of the 建除 cycle and the 黄道/黑道 spirit of the day.
//
// Rules (as printed almanacs apply them):
//  - The month branch is that of the 节 terms (立春 opens 寅, 惊蛰 卯, … 大雪 子, 小寒 丑), not
//    the lunar month. The whole day on which a 节 falls already belongs to the new month, at
//    whatever hour the term arrives; so the 值神 of the day before repeats on that day.
//  - 值神: 建 falls on the day whose branch equals the month branch; the following days take
//    除 满 平 定 执 破 危 成 收 开 闭 in turn.
//  - Spirits: 青龙 明堂 天刑 朱雀 金匮 天德 白虎 玉堂 天牢 玄武 司命 勾陈 follow one another
//    day by day; 青龙 starts on the day branch 子 in the months 寅 and 申, 寅 in 卯 and 酉, 辰 in
//    辰 and 戌, 午 in 巳 and 亥, 申 in 子 and 午, 戌 in 丑 and 未. 青龙 明堂 金匮 天德 玉堂 司命
//    are 黄道, the other six 黑道.
#include <string>
#include <string_view>
#include <vector>

#include "calendar/chinese_calendar.h"

namespace navrelo::tools {

struct AlmanacDay {
  calendar::Moment date;  // midnight of the day
  std::string lunar;      // "十一月初五", "闰六月三十", "正月初一"
  std::string pillar;     // day pillar, "辛酉"
  std::string zhishen;    // 建 … 闭
  std::string spirit;     // 青龙 … 勾陈
  bool huangdao = false;  // the spirit is one of the six 黄道 spirits
};

struct AlmanacMonth {
  std::vector<AlmanacDay> days;  // one per day of the month, in order
  std::string error;             // Chinese message when the month cannot be computed
  bool ok() const { return error.empty(); }
};

// Months whose every day the calendar covers.
inline constexpr int kFirstAlmanacYear = 1901, kFirstAlmanacMonth = 3;
inline constexpr int kLastAlmanacYear = 2048, kLastAlmanacMonth = 12;

AlmanacMonth MonthAlmanac(int year, int month);

// Branch 1–12 (子 … 亥) of the 节 month in force on a day; 0 outside the term table.
int MonthBranchOfDay(int year, int month, int day);
// 值神 and spirit of a day branch in a month branch (both 1–12).
std::string_view ZhishenOf(int monthBranch, int dayBranch);
std::string_view SpiritOf(int monthBranch, int dayBranch);
bool IsHuangdaoSpirit(std::string_view spirit);

// "正月" … "十月", "十一月", "十二月" with "闰" before a leap month, then "初一" … "三十".
std::string LunarDateText(const calendar::LunarDate& d);

}  // namespace navrelo::tools
