// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a parent hears and reads in one character of a given name: its gender lean, whether it
// suits a name at all, how well people recognise it today, and its standard form when it is a
// variant. Build-time data (data/character_facts.tsv with the 寓意 markers of data/character_meanings.tsv).
#include <cstdint>
#include <span>
#include <string_view>

namespace navrelo::quality {

enum class Lean : uint8_t { Neutral, Boy, Girl };

// From the 寓意 text: 不宜入名 never in a name; 作名宜慎 a reason to think twice; 名字少用 merely
// unusual in names.
enum class Suitability : uint8_t { Fine, Unusual, Caution, Never };

// How an ordinary reader today meets the character in a name.
enum class Recognition : uint8_t { Common, Uncommon, Rare };

struct CharacterFacts {
  bool known = false;  // the character has a row
  Lean lean = Lean::Neutral;
  Suitability suitability = Suitability::Fine;
  Recognition recognition = Recognition::Rare;
  char32_t standard = 0;  // the standard form of a variant; 0 for a standard character
  bool favoured = false;  // a character today's parents love in names (浩 宇 涵 萱 …)
};

CharacterFacts FactsOf(char32_t cp);
// The form a name writes today: the standard form of a variant, else the character itself.
char32_t StandardFormOf(char32_t cp);

// A two-character given name read through as a whole by a native parent and kept
// (data/given_names.tsv): a pair of good characters is not yet a good name (浩华, 轩荣), so with
// quality on the random modes draw these whole.
struct GivenName {
  char32_t first;
  char32_t second;
  Lean lean;  // Neutral: fits a boy and a girl
};
// Every reviewed given name, in file order.
std::span<const GivenName> ReviewedGivenNames();

}  // namespace navrelo::quality
