// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 节日大全 list: the festivals that fall in one Gregorian year, with their dates.
//
// Rules:
//  - Lunar festivals (non-leap months): 春节 正月初一, 元宵节 正月十五, 龙抬头 二月初二, 端午节
//    五月初五, 七夕节 七月初七, 中元节 七月十五, 中秋节 八月十五, 重阳节 九月初九, 腊八节 腊月初八,
//    小年 腊月廿三, 除夕 the last day of 腊月 (廿九 or 三十; of the leap 腊月 when there is one).
//    Both the lunar year that starts in the Gregorian year and the one before are looked at, so
//    腊八 … 除夕 of January and February are listed too.
//  - Solar-term festivals: 清明节 on the day of 清明, 冬至 on the day of 冬至 (China Standard Time).
//  - Gregorian festivals on fixed dates, plus 母亲节 (second Sunday of May) and 父亲节 (third
//    Sunday of June).
#include <string>
#include <vector>

#include "calendar/chinese_calendar.h"

namespace navrelo::tools {

struct Festival {
  std::string name;
  calendar::Moment date;  // midnight of the day
  enum class Kind { Lunar, SolarTerm, Gregorian } kind = Kind::Gregorian;
};

struct FestivalYear {
  std::vector<Festival> festivals;  // in date order; same-day festivals keep the order above
  std::string error;                // Chinese message when the year cannot be computed
  bool ok() const { return error.empty(); }
};

inline constexpr int kFirstFestivalYear = 1902;
inline constexpr int kLastFestivalYear = 2049;

FestivalYear FestivalsOfYear(int year);

// "YYYY-MM-DD".
std::string IsoDate(const calendar::Moment& m);

}  // namespace navrelo::tools
