// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/almanac.h"

#include <array>
#include <optional>

#include "domain/ganzhi.h"

namespace navrelo::tools {

namespace {

using calendar::ChineseCalendar;
using calendar::Moment;

constexpr std::array<std::string_view, 12> kZhishen = {"建", "除", "满", "平", "定", "执",
                                                       "破", "危", "成", "收", "开", "闭"};
constexpr std::array<std::string_view, 12> kSpirits = {"青龙", "明堂", "天刑", "朱雀", "金匮", "天德",
                                                       "白虎", "玉堂", "天牢", "玄武", "司命", "勾陈"};
constexpr std::array<bool, 12> kSpiritIsHuangdao = {true,  true,  false, false, true,  true,
                                                    false, true,  false, false, true,  false};

constexpr std::array<std::string_view, 12> kMonthNames = {"正月", "二月", "三月", "四月",  "五月",   "六月",
                                                          "七月", "八月", "九月", "十月", "十一月", "十二月"};
constexpr std::array<std::string_view, 10> kDigits = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

int mod12(int n) { return ((n % 12) + 12) % 12; }

// Day number of the 节 term of table entry n (odd n: 1 立春 … 21 大雪, 23 小寒) in `year`;
// the January 小寒 is numbered 23 of the same year. nullopt outside the term table.
std::optional<long> termDay(int year, int n) {
  const Moment m = ChineseCalendar::solarTermMoment(year, n);
  if (m == calendar::ZeroDate) return std::nullopt;
  return calendar::daysFromCivil(m.year, m.month, m.day);
}

// Branch opened by 节 n: 立春 (1) opens 寅 (3), each later 节 the next branch.
int branchOpenedBy(int n) { return mod12(3 + (n - 1) / 2 - 1) + 1; }

std::string dayText(int day) {
  if (day <= 10) return "初" + std::string(kDigits[day - 1]);
  if (day < 20) return "十" + std::string(kDigits[day - 11]);
  if (day == 20) return "二十";
  if (day < 30) return "廿" + std::string(kDigits[day - 21]);
  return "三十";
}

}  // namespace

namespace {

// The 节 terms of a year and the one before, as day numbers with the branch each opens: what
// the branch of every day of a month is read from, computed once per month.
struct JieDays {
  long day[24] = {};
  int branch[24] = {};
  bool ok = true;
};

JieDays jieDaysAround(int year) {
  JieDays j;
  int k = 0;
  for (int y : {year - 1, year})
    for (int n = 1; n <= 23; n += 2, ++k) {
      const std::optional<long> t = termDay(y, n);
      if (!t) {
        j.ok = false;
        return j;
      }
      j.day[k] = *t;
      j.branch[k] = branchOpenedBy(n);
    }
  return j;
}

// The latest 节 on or before the day, among this year's and last year's.
int branchOn(const JieDays& j, long d) {
  if (!j.ok) return 0;
  long best = 0;
  int branch = 0;
  for (int k = 0; k < 24; ++k)
    if (j.day[k] <= d && (branch == 0 || j.day[k] > best)) {
      best = j.day[k];
      branch = j.branch[k];
    }
  return branch;
}

}  // namespace

int MonthBranchOfDay(int year, int month, int day) {
  return branchOn(jieDaysAround(year), calendar::daysFromCivil(year, month, day));
}

std::string_view ZhishenOf(int monthBranch, int dayBranch) { return kZhishen[mod12(dayBranch - monthBranch)]; }

std::string_view SpiritOf(int monthBranch, int dayBranch) {
  // Day branch of 青龙: 子 for 寅/申, then two branches further for each following month pair.
  const int qinglong = mod12(2 * mod12(monthBranch - 3)) + 1;
  return kSpirits[mod12(dayBranch - qinglong)];
}

bool IsHuangdaoSpirit(std::string_view spirit) {
  for (int i = 0; i < 12; ++i)
    if (kSpirits[i] == spirit) return kSpiritIsHuangdao[i];
  return false;
}

std::string LunarDateText(const calendar::LunarDate& d) {
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 30) return {};
  return (d.leap ? "闰" : "") + std::string(kMonthNames[d.month - 1]) + dayText(d.day);
}

AlmanacMonth MonthAlmanac(int year, int month) {
  AlmanacMonth out;
  const int at = year * 100 + month;
  if (month < 1 || month > 12 || at < kFirstAlmanacYear * 100 + kFirstAlmanacMonth ||
      at > kLastAlmanacYear * 100 + kLastAlmanacMonth) {
    out.error = "月份超出范围：黄道吉日可查1901年3月至2048年12月";
    return out;
  }
  const JieDays jie = jieDaysAround(year);
  const long first = calendar::daysFromCivil(year, month, 1);
  out.days.reserve(31);
  for (int day = 1; day <= calendar::daysInMonth(year, month); ++day) {
    // Noon: the day pillar changes at 23:00, the calendar day does not.
    const Moment noon{year, month, day, 12, 0, 0};
    calendar::LunarDate lunar;
    calendar::PillarTexts pillars;
    const int monthBranch = branchOn(jie, first + day - 1);
    if (!ChineseCalendar::toLunarDate(noon, lunar) || !ChineseCalendar::fourPillarTexts(noon, pillars) ||
        monthBranch == 0) {
      out.days.clear();
      out.error = "日历数据不足，无法计算" + std::to_string(year) + "年" + std::to_string(month) + "月";
      return out;
    }
    const int dayBranch = domain::ganzhiFromText(pillars[2]).branch().number;
    AlmanacDay a;
    a.date = {year, month, day, 0, 0, 0};
    a.lunar = LunarDateText(lunar);
    a.pillar = pillars[2];
    a.zhishen = ZhishenOf(monthBranch, dayBranch);
    a.spirit = SpiritOf(monthBranch, dayBranch);
    a.huangdao = IsHuangdaoSpirit(a.spirit);
    out.days.push_back(std::move(a));
  }
  return out;
}

}  // namespace navrelo::tools
