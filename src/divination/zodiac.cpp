// SPDX-License-Identifier: GPL-3.0-or-later
#include "divination/zodiac.h"

#include "domain/ganzhi.h"

namespace navrelo::divination {

namespace {

struct AnimalText {
  std::string_view animal;
  std::string_view text;
};

// Generated from data/texts/animal_years_2016.txt: kAnimalYearTexts, one entry per animal.
#include "animal_year_texts.inc"

// The list items and the lookup both build keys through keyOf, so the trailing blank of kKeyTail
// has to be present on both sides for a match.
constexpr std::string_view kKeyHead = "生肖";
constexpr std::string_view kKeyTail = "的2016年的运程 ";

std::string keyOf(std::string_view animal) {
  return std::string(kKeyHead) + std::string(animal) + std::string(kKeyTail);
}

// A cell of the year table: left-aligned, four display columns wide.
std::string cell(std::string_view text, int displayWidth) {
  // displayWidth is the caller's count of the text's columns, and the cell gets 4 − displayWidth
  // spaces, none at 4 or more: 鼠 (2) → "鼠  ".
  std::string s(text);
  for (int w = displayWidth; w < 4; ++w) s += ' ';
  return s;
}

}  // namespace

const std::array<ZodiacSign, 12>& ZodiacSigns() {
  static constexpr std::array<ZodiacSign, 12> kSigns = {{
      {"白羊座", 1, "Aries", 3, 21, 4, 20},
      {"金牛座", 2, "Taurus", 4, 21, 5, 20},
      {"双子座", 3, "Gemini", 5, 21, 6, 21},
      {"巨蟹座", 4, "Cancer", 6, 22, 7, 22},
      {"狮子座", 5, "Leo", 7, 23, 8, 22},
      {"处女座", 6, "Virgo", 8, 23, 9, 22},
      {"天平座", 7, "Libra", 9, 23, 10, 22},
      {"天蝎座", 8, "Scorpio", 10, 23, 11, 21},
      {"射手座", 9, "Sagittarius", 11, 22, 12, 21},
      {"魔蝎座", 10, "Capricorn", 12, 22, 1, 19},
      {"水瓶座", 11, "Aquarius", 1, 20, 2, 18},
      {"双鱼座", 12, "Pisces", 2, 19, 3, 20},
  }};
  return kSigns;
}

ZodiacSign SignOfDate(int month, int day) {
  if (month < 1 || month > 12) return {};
  // month × 100 + day orders dates within a year: 3/25 → 325 lies in 白羊座's 321–420. 魔蝎座 runs from
  // 1222 to 119, so from > to and either end matches: 1/5 → 105 ≤ 119.
  const int at = month * 100 + day;
  for (const ZodiacSign& s : ZodiacSigns()) {
    const int from = s.fromMonth * 100 + s.fromDay;
    const int to = s.toMonth * 100 + s.toDay;
    const bool inside = from <= to ? (at >= from && at <= to) : (at >= from || at <= to);
    if (inside) return s;
  }
  return {};
}

std::array<std::string, 12> AnimalYearKeys() {
  std::array<std::string, 12> keys;
  for (int i = 0; i < 12; ++i) keys[i] = keyOf(domain::kAnimalTexts[i]);
  return keys;
}

// Branch 9 is 申 in the numbering 子 = 1 … 亥 = 12.
std::string AnimalYearInitialKey() { return keyOf(domain::Branch{9}.animal()); }

std::optional<std::string_view> AnimalYearText(std::string_view key) {
  // A linear search that rebuilds each entry's key and compares the whole string.
  for (const AnimalText& t : kAnimalYearTexts)
    if (key == keyOf(t.animal)) return t.text;
  return std::nullopt;
}

std::string AnimalYearTable() {
  std::string out;
  auto row = [&out](auto textAt, int width) {
    for (int i = 0; i < 12; ++i) {
      if (i) out += ' ';
      out += cell(textAt(i), width);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += "\r\n";
  };
  // Animal and branch names are one character, two columns; the years below are four digits and
  // fill their cells.
  row([](int i) { return domain::kAnimalTexts[i]; }, 2);
  row([](int i) { return domain::kBranchTexts[i]; }, 2);
  // 1900 is a 子 year, so each row of twelve starts under 鼠.
  for (int first = kAnimalTableFirstYear; first <= kAnimalTableLastYear; first += 12) {
    std::array<std::string, 12> years;
    for (int i = 0; i < 12; ++i) years[i] = std::to_string(first + i);
    row([&years](int i) { return std::string_view(years[i]); }, 4);
  }
  return out;
}

}  // namespace navrelo::divination
