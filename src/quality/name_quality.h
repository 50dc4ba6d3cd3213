// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The questions parents ask of a name beyond its numbers: are the characters ones people read
// and fit the child, does it sound well, is it or does it sound like a word nobody wants in a
// name, what do the characters mean.
// AssessName is pure and allocation-free (table lookups over data generated at build time), so
// filters and generation can judge millions of names; the texts are built only when shown.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "domain/sex.h"
#include "numerology/full_name.h"
#include "quality/character_facts.h"

namespace navrelo::quality {

enum class Verdict : uint8_t { Good, Fair, Caution };

// "好", "可", "慎用".
std::string_view VerdictText(Verdict v);

// The child a name is judged for: with Unknown no character is held against the name's gender.
using domain::Sex;
// "男" -> Boy, "女" -> Girl, anything else (no sex given) Unknown.
constexpr Sex SexFromText(std::string_view text) { return domain::parseSex(text).value_or(Sex::Unknown); }

// Sound flags of a name (bits of NameQuality::soundFlags).
enum SoundFlag : uint8_t {
  kSameTones = 1,          // three syllables in a row on one tone (张三丰, 李小雨)
  kHardToSay = 2,          // three in a row share an initial or a final, or neighbours differ only
                           // in initials the tongue confuses (南兰); the vowel of zi/zhi is its own
  kRepeatedSyllable = 4,   // one syllable twice that is not a doubled character (张诗时, 杨海洋)
  kEchoesSurname = 8,      // the first given syllable repeats the surname's (张章, 王旺)
};

// Kinds of unwanted words (data/unwanted_words.tsv). The first four count when the name only
// sounds like the word; the others when the name's characters are the word.
enum class WordClass : uint8_t { None, Vulgar, Bodily, IllnessDeath, Negative, Brand, Title, Object, Person };
std::string_view WordClassText(WordClass c);  // "粗俗", "身体", … "名人"; "" for None
bool MatchesBySound(WordClass c);

// A run of two or more syllables of the name that is, or sounds like, a word.
struct Homophone {
  std::string_view word;     // the word (static storage)
  uint8_t start = 0;         // index of the run's first character in the full name
  uint8_t length = 0;        // characters in the run
  bool tonesMatch = false;   // the tones agree too (a neutral tone in the word agrees with any)
  bool sameCharacters = false;  // the run is the word itself, not only its sound
  WordClass wordClass = WordClass::None;
  bool unfortunate = false;  // an unwanted word the run matches by its class's rule
};

struct NameQuality {
  static constexpr size_t kMaxChars = 6;
  static constexpr size_t kMaxHomophones = 4;

  bool valid = false;         // false: not a full name of 2 to 6 Chinese characters
  uint8_t size = 0;           // characters of the full name
  uint8_t surnameLength = 0;  // 1, or 2 for a compound surname
  Sex sex = Sex::Unknown;
  std::array<char32_t, kMaxChars> chars{};
  std::array<std::string_view, kMaxChars> readings{};  // tone-marked, as the name is read
  std::array<uint8_t, kMaxChars> tones{};              // 1-4, 5 neutral, 0 no reading
  std::array<uint16_t, kMaxChars> syllables{};         // toneless syllable id, 0 no reading
  std::array<uint8_t, kMaxChars> levels{};             // 2013 table level 1-3, 0 not in the table
  std::array<CharacterFacts, kMaxChars> facts{};

  // The least recognisable given-name character (Recognition order).
  Recognition worstRecognition = Recognition::Common;
  // SoundFlag bits.
  uint8_t soundFlags = 0;
  // Word matches, unwanted ones first.
  uint8_t homophoneCount = 0;
  std::array<Homophone, kMaxHomophones> homophones{};

  Verdict verdict = Verdict::Good;

  // Every given-name character common and in its standard form.
  bool commonOnly() const;
  bool tonesOk() const { return valid && soundFlags == 0; }
  bool hasUnfortunateHomophone() const;
  // A given-name character leans to the other sex than the one judged for.
  bool genderMismatch() const;
  // A given name of one character written twice (婷婷, 有有): parents hear a pet name, and most
  // characters do not double at all.
  bool doubledGivenName() const {
    return valid && size - surnameLength == 2 && chars[surnameLength] == chars[surnameLength + 1];
  }
};

// Judges a full name (spaces ignored); a compound surname is recognised from the surname table.
NameQuality AssessName(std::string_view fullName, Sex sex = Sex::Unknown);
// Judges a name decoded once (its surname length is taken from it). A `chosen` character is
// the parent's own pick (generation's fixed character): its facts are not held against the name.
NameQuality AssessName(const numerology::FullName& name, Sex sex = Sex::Unknown, char32_t chosen = 0);

// Whether the given name, written as it is, is a word of the phrase lexicon (清泉, 明天); with
// `everyday` false only a word outside everyday speech counts (清泉, not 明天 or 有时).
bool GivenNameIsWord(const NameQuality& q, bool everyday = true);

// Short Chinese reasons for the verdict, the weightiest first; empty for a name with none.
std::vector<std::string> ReasonsOf(const NameQuality& q);
// The tone names of the full name, e.g. "阴平 上声 阳平"; "平仄仄" style in TonePatternText.
std::string ToneNamesText(const NameQuality& q);
std::string TonePatternText(const NameQuality& q);

// Good names first: the order of `count` items by verdict (好, 可, 慎用), then by score from
// the highest, ties in their given order. `keyOf(i)` gives item i's verdict and score.
std::vector<size_t> GoodFirstOrder(size_t count, const std::function<std::pair<Verdict, double>(size_t)>& keyOf);

// The switches of the super filter, the command line and generation.
struct QualitySwitches {
  bool commonOnly = false;    // only common, standard characters in the given name
  bool tonesOk = false;       // no sound flag
  bool noHomophones = false;  // no unwanted word, by characters or by sound
  bool any() const { return commonOnly || tonesOk || noHomophones; }
};

// True when `q` passes every switch that is on (an invalid name passes none that is on).
bool Passes(const NameQuality& q, const QualitySwitches& s);

// Whether a character may be drawn for a child of `sex` when quality is on: one parents favour in
// names today, not leaning to the other sex, not unfit for a name, common and standard.
bool DrawableFor(char32_t cp, Sex sex);

// Chinese meaning and naming connotation (寓意) of one character, our own words.
struct Meaning {
  std::string_view meaning;      // 释义: one line
  std::string_view connotation;  // 寓意: one line
  bool found() const { return !meaning.empty(); }
};
Meaning MeaningOf(char32_t cp);
Meaning MeaningOf(std::string_view ch);  // the first character of `ch`

}  // namespace navrelo::quality
