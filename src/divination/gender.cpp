// SPDX-License-Identifier: GPL-3.0-or-later
#include "divination/gender.h"

namespace navrelo::divination {

namespace {

// One row per nominal age 18 … 45; one letter per lunar month: B a boy, G a girl.
constexpr std::array<std::string_view, kLastTableAge - kFirstTableAge + 1> kRows = {
    "GBGBBBBBBBBB",  // 18
    "BGBGGBBBBBGG",  // 19
    "GBGBBBBBBGBB",  // 20
    "BGGGGGGGGGGG",  // 21
    "GBBGBGGBGGGG",  // 22
    "BBGBBBBBBBBG",  // 23
    "BGBBGBBGGGGG",  // 24
    "GBBGGBGBBBBB",  // 25
    "BGBGGBGBGGGG",  // 26
    "GBGBGGBBBBGB",  // 27
    "BGBGGGBBBBGG",  // 28
    "GBGGGBBBBGGG",  // 29
    "BGGGGGGGGGBB",  // 30
    "BGBGGGGGGGGB",  // 31
    "BGBGGGGGGGGB",  // 32
    "GBGBGGGBGGGB",  // 33
    "BGBGGGGGGGBB",  // 34
    "BBGBGGGBGGBB",  // 35
    "GBBGBGGGBBBB",  // 36
    "BGBBGBGBBBBB",  // 37
    "GBGBBGBGBGBG",  // 38
    "BGBBBGGBGBGG",  // 39
    "GBGBGBBGBGBG",  // 40
    "BGBGBGBGBBGB",  // 41
    "GBGBGBGBBGBG",  // 42
    "BGBGBGBGBBBB",  // 43
    "BBGBBBGBGBGG",  // 44
    "GBBGGGBGBGBB",  // 45
};

// Indexed by month − 1, so month 1 gives "一月" and month 12 gives "十二月"; LunarMonthWord
// range-checks before indexing.
constexpr std::array<std::string_view, 12> kMonthWords = {"一月", "二月", "三月", "四月",  "五月",   "六月",
                                                          "七月", "八月", "九月", "十月", "十一月", "十二月"};

// Collects, in ascending order, the months whose table cell equals `sex`. For an age outside the
// table, TableSex yields nullopt, which never equals a sex, so the result is empty.
std::vector<int> monthsOfRow(int age, ChildSex sex) {
  std::vector<int> out;
  for (int m = 1; m <= 12; ++m)
    if (TableSex(age, m) == sex) out.push_back(m);
  return out;
}

// Space-separated month words, e.g. {1, 3} gives "一月 三月". An empty list gives "", so the answer
// line then has nothing after the colon.
std::string joinMonths(const std::vector<int>& months) {
  std::string s;
  for (int m : months) {
    if (!s.empty()) s += ' ';
    s += LunarMonthWord(m);
  }
  return s;
}

// The whole text must be a number 18 … 45 (no sign, no blanks, no leading zero).
std::optional<int> tableAge(std::string_view text) {
  // Compares against the 28 decimal spellings instead of parsing, so no conversion can throw or
  // overflow, and "018", "+20" or " 20" never match.
  for (int a = kFirstTableAge; a <= kLastTableAge; ++a)
    if (text == std::to_string(a)) return a;
  return std::nullopt;
}

}  // namespace

std::optional<ChildSex> TableSex(int age, int month) {
  if (age < kFirstTableAge || age > kLastTableAge || month < 1 || month > 12) return std::nullopt;
  // The age picks the row and the month the column; e.g. age 20, month 3 reads kRows[2][2]. Any
  // letter other than 'B' counts as a girl.
  return kRows[age - kFirstTableAge][month - 1] == 'B' ? ChildSex::Boy : ChildSex::Girl;
}

std::string_view LunarMonthWord(int month) {
  return month >= 1 && month <= 12 ? kMonthWords[month - 1] : std::string_view{};
}

std::optional<ChildSex> WishFromText(std::string_view wish) {
  // Exact byte comparison: no trimming, so a wish with surrounding blanks is not recognised.
  if (wish == "小王子") return ChildSex::Boy;
  if (wish == "小公主") return ChildSex::Girl;
  return std::nullopt;
}

std::optional<ConceptionMonths> MonthsForSex(int age, ChildSex sex) {
  if (age < kFirstTableAge || age > kLastTableAge) return std::nullopt;
  ConceptionMonths out;
  out.thisYear = monthsOfRow(age, sex);
  // Age 45 has no next row, so every month is offered for next year; any other age reads the row
  // for age + 1.
  if (age == kLastTableAge)
    for (int m = 1; m <= 12; ++m) out.nextYear.push_back(m);  // the table has no row past 45
  else
    out.nextYear = monthsOfRow(age + 1, sex);
  return out;
}

std::string ConceptionAnswerLine(std::string_view ageText, std::string_view wishText) {
  const auto age = tableAge(ageText);
  const auto sex = WishFromText(wishText);
  if (!age || !sex) return {};
  // tableAge yields only 18 … 45, so MonthsForSex always returns a value here and the dereference
  // below holds.
  const auto months = MonthsForSex(*age, *sex);
  // The wish text is echoed exactly as typed; it already matched one of the two spellings.
  return "您如果想生个" + std::string(wishText) + "，那么建议您在农历 今年 ：" + joinMonths(months->thisYear) +
         "   明年：" + joinMonths(months->nextYear) + "  怀孕的话机会比较大！";
}

std::string GenderGreeting(std::string_view name) {
  if (name.empty()) return "亲爱的朋友,你好";
  return "亲爱的" + std::string(name) + ",你好";
}

std::string ConceptionAnswerText(std::string_view name, std::string_view ageText, std::string_view wishText) {
  // The greeting is always present; with an unrecognised age or wish only the answer line after CR
  // LF is empty.
  return GenderGreeting(name) + "\r\n" + ConceptionAnswerLine(ageText, wishText);
}

}  // namespace navrelo::divination
