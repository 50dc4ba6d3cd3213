#pragma once
// The questions parents ask of a name beyond its numbers: are the characters common, does it
// sound well, does it sound like something unfortunate, what do the characters mean.
// AssessName is pure and allocation-free (table lookups over data generated at build time), so
// filters and generation can judge millions of names; the texts are built only when shown.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "numerology/full_name.h"

namespace navrelo::quality {

enum class Verdict : uint8_t { Good, Fair, Caution };

// "好", "可", "慎用".
std::string_view VerdictText(Verdict v);

// Sound flags of a name (bits of NameQuality::soundFlags).
enum SoundFlag : uint8_t {
  kOneTone = 1,            // every syllable of the full name on one tone
  kThreeLevel = 2,         // three level tones (1st, 2nd) in a row
  kThreeOblique = 4,       // three oblique tones (3rd, 4th) in a row
  kHardToSay = 8,          // neighbouring syllables clash in initial or final (zhāng zhì zhōng)
  kRepeatedSyllable = 16,  // one syllable twice that is not a doubled given name (张章; 子子 is fine)
};

// A run of two or more syllables of the name that sounds like a word.
struct Homophone {
  std::string_view word;     // the word (static storage)
  uint8_t start = 0;         // index of the run's first character in the full name
  uint8_t length = 0;        // characters in the run
  bool tonesMatch = false;   // the tones agree too (a neutral tone in the word agrees with any)
  bool unfortunate = false;  // from our list of unfortunate words (illness, death, insults, jokes)
};

struct NameQuality {
  static constexpr size_t kMaxChars = 6;
  static constexpr size_t kMaxHomophones = 4;

  bool valid = false;         // false: not a full name of 2 to 6 Chinese characters
  uint8_t size = 0;           // characters of the full name
  uint8_t surnameLength = 0;  // 1, or 2 for a compound surname
  std::array<char32_t, kMaxChars> chars{};
  std::array<std::string_view, kMaxChars> readings{};  // tone-marked, as the name is read
  std::array<uint8_t, kMaxChars> tones{};              // 1-4, 5 neutral, 0 no reading
  std::array<uint16_t, kMaxChars> syllables{};         // toneless syllable id, 0 no reading
  std::array<uint8_t, kMaxChars> levels{};             // 2013 table level 1-3, 0 not in the table

  // (a) the least common level among the given-name characters: 1-3, 4 when one is outside
  // the table.
  uint8_t worstGivenLevel = 1;
  // (b) SoundFlag bits.
  uint8_t soundFlags = 0;
  // (c) matches, unfortunate ones first.
  uint8_t homophoneCount = 0;
  std::array<Homophone, kMaxHomophones> homophones{};

  Verdict verdict = Verdict::Good;

  bool commonOnly() const { return valid && worstGivenLevel == 1; }
  bool tonesOk() const { return valid && soundFlags == 0; }
  bool hasUnfortunateHomophone() const;
};

// Judges a full name (spaces ignored); a compound surname is recognised from the surname table.
NameQuality AssessName(std::string_view fullName);
// Judges a name decoded once (its surname length is taken from it).
NameQuality AssessName(const numerology::FullName& name);

// Short Chinese reasons for the verdict, most important first; empty for a name with none.
std::vector<std::string> ReasonsOf(const NameQuality& q);
// The tone names of the full name, e.g. "阴平 上声 阳平"; "平仄仄" style in TonePatternText.
std::string ToneNamesText(const NameQuality& q);
std::string TonePatternText(const NameQuality& q);

// The switches of the super filter, the command line and generation.
struct QualitySwitches {
  bool commonOnly = false;    // only level-1 characters in the given name
  bool tonesOk = false;       // no sound flag
  bool noHomophones = false;  // no match with an unfortunate word
  bool any() const { return commonOnly || tonesOk || noHomophones; }
};

// True when `q` passes every switch that is on (an invalid name passes none that is on).
bool Passes(const NameQuality& q, const QualitySwitches& s);

// Chinese meaning and naming connotation (寓意) of one character, our own words.
struct Meaning {
  std::string_view meaning;      // 释义: one line
  std::string_view connotation;  // 寓意: one line
  bool found() const { return !meaning.empty(); }
};
Meaning MeaningOf(char32_t cp);
Meaning MeaningOf(std::string_view ch);  // the first character of `ch`

}  // namespace navrelo::quality
