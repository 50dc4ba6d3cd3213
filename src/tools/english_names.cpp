// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/english_names.h"

#include <cctype>

#include "english_names.inc"
#include "numerology/characters.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace navrelo::tools {

namespace {

// Copies every entry of one sex's field table into an EnglishName, in table order, and joins the
// four fields with no separator into `line`; EnglishNames calls it once per sex.
std::vector<EnglishName> build(bool male) {
  std::vector<EnglishName> out;
  auto add = [&out](const auto& table) {
    for (const auto& f : table) {
      EnglishName e{std::string(f.name), std::string(f.chinese), std::string(f.origin), std::string(f.meaning), {}};
      e.line = e.name + e.chinese + e.origin + e.meaning;
      out.push_back(std::move(e));
    }
  };
  if (male) add(data::kMaleNames);
  else add(data::kFemaleNames);
  return out;
}

// Base letter of a tone-marked pinyin vowel (or syllabic n, m); 0 when not one.
char baseLetter(char32_t cp) {
  struct Base {
    std::u32string_view marked;
    char letter;
  };
  // Each group lists the tone-marked forms and then the bare letter; all ü forms map to 'u'. A
  // code point that is in no group gives 0.
  static constexpr Base kBases[] = {{U"āáǎàa", 'a'}, {U"ēéěèêe", 'e'}, {U"īíǐìi", 'i'}, {U"ōóǒòo", 'o'},
                                    {U"ūúǔùǖǘǚǜüu", 'u'}, {U"ńňǹn", 'n'}, {U"ḿm", 'm'}};
  for (const Base& b : kBases)
    if (b.marked.find(cp) != std::u32string_view::npos) return b.letter;
  return 0;
}

}  // namespace

std::string_view EnglishNameList(bool male) { return male ? data::kMaleNamesGbk : data::kFemaleNamesGbk; }

const std::vector<EnglishName>& EnglishNames(bool male) {
  // Both vectors are built on the first call and kept for the program's life, so the references
  // returned stay valid.
  static const std::vector<EnglishName> kMale = build(true), kFemale = build(false);
  return male ? kMale : kFemale;
}

std::optional<char> EnglishKeyLetter(std::string_view givenName) {
  const std::string given = text::removeSpaces(givenName);
  std::string reading;
  // The readings are joined and their first code point decides. An ASCII letter is taken as it is,
  // and a marked vowel goes through baseLetter, so a reading beginning "ǎ" keys on 'A'. Any other
  // first code point gives nullopt without trying the typed text.
  for (const auto& c : text::splitChars(given)) reading += numerology::PinyinOf(c, false);
  std::u32string cps = text::decode(reading);
  if (!cps.empty()) {
    char32_t first = cps.front();
    char letter = first < 128 && std::isalpha(static_cast<int>(first)) ? static_cast<char>(first) : baseLetter(first);
    if (letter) return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return std::nullopt;
  }
  // Reached only when no character has a reading: a given name that starts with an ASCII letter
  // keys on that letter.
  if (!given.empty() && std::isalpha(static_cast<unsigned char>(given[0])) && static_cast<unsigned char>(given[0]) < 128)
    return static_cast<char>(std::toupper(static_cast<unsigned char>(given[0])));
  return std::nullopt;
}

std::vector<EnglishName> EnglishNamesStartingWith(bool male, char letter) {
  // Walk the carried lines themselves; line i is entry i of the field table.
  std::vector<EnglishName> out;
  const auto& entries = EnglishNames(male);
  std::string_view list = EnglishNameList(male);
  size_t i = 0;
  while (!list.empty()) {
    // A last line without CR LF ends the walk through the break. A trailing CR LF empties the view
    // and ends the loop.
    size_t end = list.find("\r\n");
    std::string_view line = list.substr(0, end);
    if (!line.empty() && line.front() == letter && i < entries.size()) out.push_back(entries[i]);
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 2);
    ++i;
  }
  return out;
}

}  // namespace navrelo::tools
