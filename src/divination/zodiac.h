// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Western star signs by birthday, and the yearly texts of the twelve Chinese zodiac animals with
// the 生肖纪年 table (years under their animals).
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace navrelo::divination {

struct ZodiacSign {
  std::string_view chinese;  // "白羊座" …; empty for "no sign"
  int number = 0;            // 1–12; 0 for "no sign"
  std::string_view english;  // "Aries" …, the key the horoscope lookups send
  int fromMonth = 0, fromDay = 0, toMonth = 0, toDay = 0;  // both ends included
};

// The twelve signs, numbered 1 (白羊座) … 12 (双鱼座).
const std::array<ZodiacSign, 12>& ZodiacSigns();

// The sign whose range holds month/day. Only month and day are compared, so an impossible day
// lands in the range it would extend (2/30 → 双鱼座); a month outside 1–12 gives "no sign".
ZodiacSign SignOfDate(int month, int day);

// The twelve items of the yearly-fortune list, "生肖" + animal + "的2016年的运程 " (with the
// trailing blank), in the order 鼠 … 猪.
std::array<std::string, 12> AnimalYearKeys();
// The list's initial item: the key of 猴 (2016 is a monkey year).
std::string AnimalYearInitialKey();
// The text of the animal whose key equals `key` exactly (UTF-8, CR LF line ends); nullopt for
// any other text, a key without its trailing blank included.
std::optional<std::string_view> AnimalYearText(std::string_view key);

// The 生肖纪年对照表: the animals, their branches, then the years 1900–2103 in rows of twelve,
// each under its animal. Cells are padded to four columns (a Chinese character counts two) and
// separated by one blank, so the columns line up in a monospaced font; rows end with CR LF.
std::string AnimalYearTable();
inline constexpr int kAnimalTableFirstYear = 1900;
inline constexpr int kAnimalTableLastYear = 2103;

}  // namespace navrelo::divination
