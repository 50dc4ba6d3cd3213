// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/stored_columns.h"

#include <cctype>

#include "domain/ganzhi.h"
#include "text/utf8.h"

namespace navrelo::names {

using domain::kElementTexts;

namespace {

// The character at GBK byte offset `off` (0-based) when a whole two-byte character starts there.
std::string_view charAtGbkOffset(std::string_view s, size_t off) {
  // g is the GBK width so far. For "金-木-水", 金 takes offsets 0 and 1, '-' takes 2, and 木 starts at
  // 3. An offset inside a character gives empty.
  size_t g = 0;
  for (size_t i = 0; i < s.size();) {
    const size_t start = i;
    const size_t w = text::gbkWidth(text::nextCodePoint(s, i));
    if (g == off) return w == 2 ? s.substr(start, i - start) : std::string_view();
    if (g > off) return {};
    g += w;
  }
  return {};
}

// The leading number of a text, the way a lenient numeric read takes "8-9" as 8 and "" as 0.
int leadingNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  long v = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && v < 100000000) v = v * 10 + (s[i++] - '0');
  return static_cast<int>(v);
}

bool contains(std::string_view hay, std::string_view needle) { return hay.find(needle) != std::string_view::npos; }

}  // namespace

std::string_view SecondElementOf(std::string_view elements) { return charAtGbkOffset(elements, 3); }

std::string_view LastElementOf(std::string_view elements) {
  const std::string_view c = text::lastChar(elements);
  // A single-byte last character gives empty, so it never counts as an element.
  return c.size() > 1 ? c : std::string_view();
}

std::string SecondElement(std::string_view elements) { return std::string(SecondElementOf(elements)); }
std::string LastElement(std::string_view elements) { return std::string(LastElementOf(elements)); }
int SecondStrokes(std::string_view s) {
  size_t first = s.find('-');
  size_t last = s.rfind('-');
  // Two distinct dashes are needed: "10-8-9" gives 8, while "8-9" gives 0.
  if (first == std::string_view::npos || first == last) return 0;
  return leadingNumber(s.substr(first + 1, last - first - 1));
}

int LastStrokes(std::string_view s) {
  size_t last = s.rfind('-');
  // With no dash, the whole text is read as the number.
  return leadingNumber(last == std::string_view::npos ? s : s.substr(last + 1));
}

int TotalStrokes(std::string_view s) {
  int sum = 0;
  size_t pos = 0;
  // Adds up to three dash-separated parts: "10-8-9" gives 27, and any further parts are ignored.
  for (int k = 0; k < 3; ++k) {
    size_t e = s.find('-', pos);
    sum += leadingNumber(s.substr(pos, e == std::string_view::npos ? std::string_view::npos : e - pos));
    if (e == std::string_view::npos) break;
    pos = e + 1;
  }
  return sum;
}

std::string GivenPart(std::string_view name) { return std::string(text::afterFirstChar(name)); }

ElementRow ElementRow::Of(std::string_view elements) {
  ElementRow r;
  r.on = true;
  // A box is ticked when the text contains that element's name anywhere.
  for (size_t i = 0; i < kElementTexts.size(); ++i) r.boxes[i] = contains(elements, kElementTexts[i]);
  return r;
}

bool ElementRow::admits(std::string_view element) const {
  // An empty element, meaning the position was not found, admits nothing.
  if (element.empty()) return false;
  for (size_t i = 0; i < 5; ++i)
    if (boxes[i] && contains(element, kElementTexts[i])) return true;
  return false;
}

bool ElementRow::allIn(std::string_view elements) const {
  for (size_t i = 0; i < 5; ++i)
    if (boxes[i] && !contains(elements, kElementTexts[i])) return false;
  return true;
}

bool ElementRow::noneIn(std::string_view elements) const {
  for (size_t i = 0; i < 5; ++i)
    if (boxes[i] && contains(elements, kElementTexts[i])) return false;
  return true;
}

// With no box ticked, noneIn is true, so anyIn is false.
bool ElementRow::anyIn(std::string_view elements) const { return !noneIn(elements); }

bool PositionRowsAdmit(const ElementRow& second, const ElementRow& last, std::string_view elements) {
  // A row that is switched off places no constraint on its position.
  return (!second.on || second.admits(SecondElementOf(elements))) && (!last.on || last.admits(LastElementOf(elements)));
}

}  // namespace navrelo::names
