// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Internal: allocation-free access to the generated character rows, shared by the character
// operations and the grid arithmetic (the score runs on the hot path of generation).
#include <cstddef>
#include <string_view>

#include "chartables.h"
#include "text/utf8.h"

namespace navrelo::numerology::detail {

// Row of a code point, or nullptr when the character is not in the tables. O(1).
inline const gen::CharRow* rowOf(char32_t cp) {
  uint32_t page = cp >> 8;
  if (page >= gen::kPageCount) return nullptr;
  uint16_t idx = gen::kPages[gen::kPageOf[page]][cp & 0xFF];
  return idx ? &gen::kRows[idx - 1] : nullptr;
}

// A toneless syllable by its id (1 … kSyllableCount − 1; kSyllableCount counts the empty [0]
// too), or nullptr for 0 and ids past the table.
inline const gen::Syllable* syllableOf(uint32_t id) {
  return id >= 1 && id < gen::kSyllableCount ? &gen::kSyllables[id] : nullptr;
}

inline int kangxiOf(char32_t cp) {
  const gen::CharRow* r = rowOf(cp);
  return r ? r->kangxi : 0;
}

}  // namespace navrelo::numerology::detail
