// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 生男生女 page: the traditional table of the child's sex by the mother's nominal age (虚岁)
// and the lunar month of conception, and the answer to "which months suit the wanted sex".
// Ages and months are taken as given; nothing is converted between calendars.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/sex.h"

namespace navrelo::divination {

inline constexpr int kFirstTableAge = 18;
inline constexpr int kLastTableAge = 45;

using ChildSex = domain::Sex;  // Boy or Girl

// The table cell for a nominal age 18–45 and a lunar month 1–12; nullopt outside.
std::optional<ChildSex> TableSex(int age, int month);

// "一月" … "十二月"; "" outside 1–12.
std::string_view LunarMonthWord(int month);

// The wish as the page's list spells it: "小王子" (boy) or "小公主" (girl); nullopt otherwise.
std::optional<ChildSex> WishFromText(std::string_view wish);

struct ConceptionMonths {
  std::vector<int> thisYear;  // months 1–12 in calendar order
  std::vector<int> nextYear;  // the row of the next age; all twelve for the last age of the table
};

// Months of the age's row (this year) and of the next age's row (next year) that give `sex`;
// nullopt for an age outside 18–45.
std::optional<ConceptionMonths> MonthsForSex(int age, ChildSex sex);

// The answer line for the texts of the age box and the wish box; "" when the age text is not
// one of "18" … "45" or the wish is neither "小王子" nor "小公主".
std::string ConceptionAnswerLine(std::string_view ageText, std::string_view wishText);

// "亲爱的朋友,你好" for an empty name, otherwise "亲爱的" + name + ",你好".
std::string GenderGreeting(std::string_view name);

// What the result box shows: greeting + CR LF + answer line.
std::string ConceptionAnswerText(std::string_view name, std::string_view ageText, std::string_view wishText);

}  // namespace navrelo::divination
