#pragma once
// Internal: allocation-free access to the generated character rows, shared by the character
// operations and the grid arithmetic (the score runs on the hot path of generation).
#include <cstddef>
#include <string_view>

#include "chartables.h"

namespace navrelo::numerology::detail {

// Row of a code point, or nullptr when the character is not in the tables. O(1).
inline const gen::CharRow* rowOf(char32_t cp) {
  uint32_t page = cp >> 8;
  if (page >= gen::kPageCount) return nullptr;
  uint16_t idx = gen::kPages[gen::kPageOf[page]][cp & 0xFF];
  return idx ? &gen::kRows[idx - 1] : nullptr;
}

// Decodes the code point at s[i] and advances i; invalid bytes give U+FFFD one byte at a time.
inline char32_t nextCodePoint(std::string_view s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  size_t len;
  char32_t cp;
  if ((c & 0xE0) == 0xC0) {
    len = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    cp = c & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (size_t k = 1; k < len; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += len;
  return cp;
}

inline bool isSpace(char32_t cp) { return cp == U' ' || cp == U'\u3000'; }

inline int kangxiOf(char32_t cp) {
  const gen::CharRow* r = rowOf(cp);
  return r ? r->kangxi : 0;
}

}  // namespace navrelo::numerology::detail
