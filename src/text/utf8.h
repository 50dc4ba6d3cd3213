// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-8 helpers. Inside the program a "character" is one Unicode code point.
#include <string>
#include <string_view>
#include <vector>

namespace navrelo::text {

// The one UTF-8 decoder: the code point at s[i], advancing i past it. A byte that does not
// start a well-formed sequence (overlong, surrogate, beyond U+10FFFF, cut short) gives U+FFFD
// and advances one byte, so any input decodes without throwing. Inline: the scoring path calls
// it for every character of every candidate.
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
  constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += len;
  return cp;
}

// The spaces user-entered texts are used without: ASCII space and the full-width U+3000.
constexpr bool isSpace(char32_t cp) { return cp == U' ' || cp == U'\u3000'; }

// Width of a character as GBK counts bytes: ASCII 1, everything else 2.
constexpr size_t gbkWidth(char32_t cp) { return cp < 0x80 ? 1 : 2; }

// The last character of a text (its UTF-8 bytes), found by stepping back over continuation
// bytes; empty for an empty text.
std::string_view lastChar(std::string_view s);
// The text after its first character.
std::string_view afterFirstChar(std::string_view s);

// Decodes UTF-8 into code points. Invalid bytes become U+FFFD, one per bad byte, so that
// any input decodes without throwing.
std::u32string decode(std::string_view s);
std::string encode(char32_t cp);
std::string encode(std::u32string_view s);

// The characters of a text, each as its own UTF-8 string.
std::vector<std::string> splitChars(std::string_view s);
// Number of code points.
size_t length(std::string_view s);

// Removes every space (ASCII space and the full-width space U+3000): user-entered texts are
// always used without spaces.
std::string removeSpaces(std::string_view s);

// True for a CJK ideograph (the characters a name may be made of).
bool isHan(char32_t cp);
// True when every character of s is a CJK ideograph and s is not empty.
bool isAllHan(std::string_view s);

// Width of a text counted the way a GBK byte string would be: the sum of gbkWidth(char32_t).
size_t gbkWidth(std::string_view s);

std::string trim(std::string_view s);
std::vector<std::string> split(std::string_view s, std::string_view sep);
std::string join(const std::vector<std::string>& parts, std::string_view sep);

}  // namespace navrelo::text
