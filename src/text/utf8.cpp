// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/utf8.h"

namespace navrelo::text {

std::u32string decode(std::string_view s) {
  std::u32string out;
  // Each code point takes at least one byte, so s.size() is an upper bound on the count.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) out.push_back(nextCodePoint(s, i));
  return out;
}

std::string_view lastChar(std::string_view s) {
  if (s.empty()) return {};
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return s.substr(i);
}

std::string_view afterFirstChar(std::string_view s) {
  if (s.empty()) return {};
  size_t i = 0;
  // Going through the decoder means a bad lead byte counts as a one-byte character.
  nextCodePoint(s, i);
  return s.substr(i);
}

std::string encode(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Example: U+4E2D gives E4, then (0x4E2D>>6)&0x3F = 0x38 → B8, then 0x2D → AD.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string encode(std::u32string_view s) {
  std::string out;
  out.reserve(s.size() * 3);
  for (char32_t c : s) out += encode(c);
  return out;
}

std::vector<std::string> splitChars(std::string_view s) {
  std::vector<std::string> out;
  // Decoding first means each invalid byte comes out as U+FFFD's bytes EF BF BD, not as the
  // original byte.
  for (char32_t c : decode(s)) out.push_back(encode(c));
  return out;
}

size_t length(std::string_view s) { return decode(s).size(); }

std::string removeSpaces(std::string_view s) {
  std::u32string out;
  for (char32_t c : decode(s))
    if (!isSpace(c)) out.push_back(c);
  return encode(out);
}

bool isHan(char32_t cp) {
  // The ranges are CJK Unified Ideographs, Extension A, the supplementary-plane extensions from
  // U+20000 to U+323AF, the compatibility ideographs, and U+3007 (〇).
  return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
         (cp >= 0x20000 && cp <= 0x323AF) || (cp >= 0xF900 && cp <= 0xFAFF) || cp == 0x3007;
}

bool isAllHan(std::string_view s) {
  auto d = decode(s);
  if (d.empty()) return false;
  for (char32_t c : d)
    if (!isHan(c)) return false;
  return true;
}

size_t gbkWidth(std::string_view s) {
  size_t w = 0;
  // Example: "a中" counts 1 + 2 = 3.
  for (size_t i = 0; i < s.size();) w += gbkWidth(nextCodePoint(s, i));
  return w;
}

std::string trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return std::string(s.substr(b, e - b));
}

std::vector<std::string> split(std::string_view s, std::string_view sep) {
  std::vector<std::string> out;
  // An empty separator would match at every position, so the whole text comes back as one part.
  if (sep.empty()) {
    out.emplace_back(s);
    return out;
  }
  size_t pos = 0;
  while (true) {
    size_t k = s.find(sep, pos);
    // "a,,b" split on "," gives "a", "", "b". An empty s gives one empty part, so join(split(s,
    // sep), sep) returns s.
    if (k == std::string_view::npos) {
      out.emplace_back(s.substr(pos));
      break;
    }
    out.emplace_back(s.substr(pos, k - pos));
    pos = k + sep.size();
  }
  return out;
}

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

}  // namespace navrelo::text
