// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Five grids, the 81 numbers, three talents and the name score.
#include <string>
#include <string_view>

#include "numerology/full_name.h"

namespace navrelo::numerology {

// The five grid numbers; 0 where a grid is not defined for the name's length.
struct FiveGrids {
  int tian = 0;  // 天格
  int ren = 0;   // 人格
  int di = 0;    // 地格
  int wai = 0;   // 外格
  int zong = 0;  // 总格
  bool valid() const { return tian || ren || di || wai || zong; }
  // Stored form "天,人,地,外,总", e.g. "12,14,21,19,32"; empty text for empty grids.
  std::string text() const;
};

// Spaces are removed from both texts first. A surname of one character is single, any
// longer surname compound. Full names of other than 2-4 characters give empty grids.
FiveGrids ComputeFiveGrids(std::string_view fullName, std::string_view surname);
FiveGrids ComputeFiveGrids(const FullName& name);
// "大吉", "吉", "半吉", "凶", "大凶" or empty (0 and above 81).
std::string ClassifyNumber(int n);
// Three-talent key from the elements of 天格, 人格, 地格 (e.g. "木火木").
std::string ThreeTalentKey(const FiveGrids& g);
// Verdict "吉", "平", "凶" of a three-talent key; empty when the key has no row.
std::string ThreeTalentVerdict(std::string_view key);
// Score 54..100 from the grids alone; 0 for empty grids (a name of other than 2-4 characters).
int ScoreGrids(const FiveGrids& g);
// Score of a full name under a surname.
int ScoreName(std::string_view fullName, std::string_view surname);
int ScoreName(const FullName& name);

// The surname of a full name when none is given: the first two characters when they form a
// known compound surname, else the first character.
std::string GuessSurname(std::string_view fullName);
bool IsCompoundSurname(std::string_view twoChars);

}  // namespace navrelo::numerology
