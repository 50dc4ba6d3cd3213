// SPDX-License-Identifier: GPL-3.0-or-later
#include "numerology/characters.h"

#include <string>
#include <unordered_map>

#include "domain/ganzhi.h"
#include "numerology/char_lookup.h"
#include "numerology/grids.h"
#include "text/utf8.h"

namespace navrelo::numerology {
namespace {

using text::nextCodePoint;
using detail::rowOf;


// Only the first character is decoded, and any rest is ignored. Empty text gives 0.
char32_t firstCodePoint(std::string_view s) {
  if (s.empty()) return 0;
  size_t i = 0;
  return nextCodePoint(s, i);
}

// The first of the character's comma-separated readings, held at readOff and firstLen bytes long.
std::string_view firstReading(const gen::CharRow* r) {
  return {gen::kReadingText + r->readOff, r->firstLen};
}

// Toneless reading of a character outside the main rows; empty when it has none.
std::string_view fallbackReading(char32_t cp) {
  // The lookup uses the same two-level page table as rowOf, where 0 means the character has no
  // reading. The text of entry idx−1 runs from its offset to the next one.
  const uint32_t page = cp >> 8;
  if (page >= gen::kFallbackPageCount) return {};
  const uint16_t idx = gen::kFallbackPages[gen::kFallbackPageOf[page]][cp & 0xFF];
  if (!idx) return {};
  return {gen::kFallbackText + gen::kFallbackOff[idx - 1], gen::kFallbackOff[idx] - gen::kFallbackOff[idx - 1]};
}

// Surname readings keyed by the surname text, built once (thread-safe static init).
const std::unordered_map<std::string_view, std::string_view>& surnameReadings() {
  // The map is created once, on first call, and never deleted, so it stays usable as long as the
  // process runs. Its keys and values are views into the generated tables.
  static const auto* m = [] {
    auto* out = new std::unordered_map<std::string_view, std::string_view>();
    for (uint32_t i = 0; i < gen::kSurnameCount; ++i)
      out->emplace(gen::kSurnames[i].surname, gen::kSurnames[i].reading);
    return out;
  }();
  return *m;
}

// Appends one reading (syllables separated by a space) in the requested spacing.
void appendReading(std::string& out, std::string_view reading, bool spacing) {
  // An empty reading adds nothing, not even the trailing space. With spacing, "ōu yáng" is written
  // as "ōu yáng "; without spacing, it is written as "ōuyáng".
  if (reading.empty()) return;
  for (char c : reading) {
    if (c == ' ') {
      if (spacing) out += ' ';
    } else {
      out += c;
    }
  }
  if (spacing) out += ' ';
}

}  // namespace

// These lookups read only the first character. An unknown character gives 0.
int KangxiStrokeCount(std::string_view ch) {
  return detail::kangxiOf(firstCodePoint(ch));
}

int PlainStrokeCount(std::string_view text) {
  const gen::CharRow* r = rowOf(firstCodePoint(text));
  return r ? r->plain : 0;
}

int CharacterLevel(std::string_view ch) {
  const gen::CharRow* r = rowOf(firstCodePoint(ch));
  return r ? r->level : 0;
}

int CharacterFrequency(std::string_view ch) {
  const gen::CharRow* r = rowOf(firstCodePoint(ch));
  return r ? r->frequency : 0;
}

std::vector<std::string> ReadingsOf(std::string_view ch) {
  std::vector<std::string> out;
  const gen::CharRow* r = rowOf(firstCodePoint(ch));
  // An unknown character, or one with no readings, gives an empty list.
  if (!r || r->readLen == 0) return out;
  return text::split(std::string_view(gen::kReadingText + r->readOff, r->readLen), ",");
}

namespace {

// Readings of code points; a full name (2 to 4 ideographs) is read with its surname's reading:
// a compound surname first, then a single polyphonic one.
template <typename CodePoints>
std::string pinyinOfCodePoints(const CodePoints& cps, size_t n, bool allHan, bool spacing) {
  std::string out;
  size_t start = 0;
  // The surname table is consulted only for names of 2 to 4 characters that are all Han. The first
  // two characters together are tried before the first alone, so a compound surname's entry covers
  // both and reading resumes at the third character.
  if (n >= 2 && n <= 4 && allHan) {
    const auto& sr = surnameReadings();
    const std::string first = text::encode(cps(0));
    if (auto it = sr.find(first + text::encode(cps(1))); it != sr.end()) {
      appendReading(out, it->second, spacing);
      start = 2;
    } else if (auto it1 = sr.find(first); it1 != sr.end()) {
      appendReading(out, it1->second, spacing);
      start = 1;
    }
  }
  // Each remaining character uses its first reading from the main rows, then falls back to the
  // toneless reading. A character found in neither table adds nothing.
  for (size_t i = start; i < n; ++i) {
    if (const gen::CharRow* r = rowOf(cps(i)))
      appendReading(out, firstReading(r), spacing);
    else
      appendReading(out, fallbackReading(cps(i)), spacing);
  }
  return out;
}

}  // namespace

std::string PinyinOf(std::string_view text, bool spacing) {
  const std::u32string cps = text::decode(text);
  // Both overloads share one template through an index lambda, so a FullName is not decoded again.
  return pinyinOfCodePoints([&](size_t i) { return cps[i]; }, cps.size(), text::isAllHan(text), spacing);
}

std::string PinyinOf(const FullName& name, bool spacing) {
  return pinyinOfCodePoints([&](size_t i) { return name[i].cp; }, name.size(), name.allHan(), spacing);
}

std::string ElementOfCharacter(std::string_view ch) {
  const gen::CharRow* r = rowOf(firstCodePoint(ch));
  // The element is stored as 1-based, and 0 means none, which gives empty text.
  return r && r->element ? std::string(domain::kElementTexts[r->element - 1u]) : "";
}

std::string TraditionalForm(std::string_view textIn) {
  std::string out;
  out.reserve(textIn.size());
  size_t i = 0;
  while (i < textIn.size()) {
    size_t start = i;
    char32_t cp = nextCodePoint(textIn, i);
    const gen::CharRow* r = rowOf(cp);
    // Characters without a traditional form are copied as their original bytes.
    if (r && r->trad)
      out += text::encode(r->trad);
    else
      out.append(textIn.substr(start, i - start));
  }
  return out;
}

// Grid numbers of 0 or below give empty text.
std::string ElementOfNumber(int n) { return n <= 0 ? "" : std::string(domain::text(domain::elementOfNumber(n))); }

std::vector<std::string> SplitNameCharacters(std::string_view name) {
  return text::splitChars(text::removeSpaces(name));
}

namespace {
template <typename F>
std::string joinPerCharacter(const FullName& name, F f) {
  std::string out;
  for (const NameChar& c : name) {
    // A "-" goes between characters, never before the first. For example, stroke counts 11 and 6
    // give "11-6". Characters missing from the tables give an empty element or "0".
    if (&c != name.begin()) out += '-';
    out += f(c.row);
  }
  return out;
}
}  // namespace

std::string ElementsOfName(const FullName& name) {
  return joinPerCharacter(name, [](const gen::CharRow* r) {
    return r && r->element ? domain::kElementTexts[r->element - 1u] : std::string_view();
  });
}

std::string StrokesOfName(const FullName& name) {
  return joinPerCharacter(name, [](const gen::CharRow* r) { return std::to_string(r ? r->plain : 0); });
}

std::string KangxiStrokesOfName(const FullName& name) {
  return joinPerCharacter(name, [](const gen::CharRow* r) { return std::to_string(r ? r->kangxi : 0); });
}

// The surname is given as empty, because its length does not affect these per-character texts.
std::string ElementsOfName(std::string_view name) { return ElementsOfName(FullName(name, {})); }
std::string StrokesOfName(std::string_view name) { return StrokesOfName(FullName(name, {})); }
std::string KangxiStrokesOfName(std::string_view name) { return KangxiStrokesOfName(FullName(name, {})); }

bool IsCompoundSurname(std::string_view twoChars) {
  std::string s = text::removeSpaces(twoChars);
  // With spaces removed, the text must be exactly two characters long and also a key of the
  // surname table.
  if (text::length(s) != 2) return false;
  return surnameReadings().count(s) > 0;
}

std::string GuessSurname(std::string_view fullName) {
  std::string s = text::removeSpaces(fullName);
  std::u32string cps = text::decode(s);
  if (cps.empty()) return "";
  // A compound surname is tried only for names of three or more characters, so a two-character
  // name is always read as a one-character surname plus a given name.
  if (cps.size() >= 3) {
    std::string two = text::encode(std::u32string_view(cps).substr(0, 2));
    if (IsCompoundSurname(two)) return two;
  }
  return text::encode(cps[0]);
}

}  // namespace navrelo::numerology
