// SPDX-License-Identifier: GPL-3.0-or-later
#include "generation/candidate.h"

#include "domain/ganzhi.h"
#include "domain/sex.h"
#include "numerology/characters.h"
#include "numerology/grids.h"
#include "numerology/name_texts.h"
#include "text/utf8.h"

namespace navrelo::generation {

// Turns a profile into run settings, then builds and judges candidate names for the random modes.
// GivenLayout turns name length, surname length and fixed place into a slot string such as "RF",
// and BuildCandidateName and GoodNameDrawer fill those slots left to right, plain from the pool or
// with reviewed given names. EvaluateCandidate then checks a full name against the mode's score
// floor, the ticked elements and, if asked, the quality verdict, and only then builds the record.
std::optional<int> NameLengthFromText(std::string_view t) {
  if (t == "二字") return 2;
  if (t == "三字") return 3;
  if (t == "四字") return 4;
  return std::nullopt;
}

GenerationSettings SettingsFromProfile(const profile::BabyProfile& p) {
  GenerationSettings s;
  s.surname = text::removeSpaces(p.surname);
  // Only a gender that parses as 男 gives a boy; empty or unknown text counts as a girl.
  s.boy = domain::parseSex(p.gender) == domain::Sex::Boy;
  s.nameLength = p.nameLengthCount();
  s.fixedOn = p.customChar;
  // Any place other than "3" or "4", including empty, falls back to 2.
  s.fixedPosition = p.fixedPosition == "3" ? 3 : p.fixedPosition == "4" ? 4 : 2;
  s.fixedCharacter = text::removeSpaces(p.fixedChar);
  s.elements = p.elements;
  return s;
}

namespace {

// The given name's layout, left to right: 'R' a drawn character, 'F' the fixed one. A setting
// error leaves it empty and sets `error`.
std::string_view GivenLayout(const GenerationSettings& s, std::string_view* error) {
  // A surname of two or more characters lays out as compound.
  const bool compound = text::length(text::removeSpaces(s.surname)) >= 2;
  // 0 means no fixed character. Places count from the surname's first character, so a single
  // surname with length 3 and place 3 gives "RF".
  const int pos = s.fixedOn ? s.fixedPosition : 0;
  switch (s.nameLength) {
    case 2:
      if (pos == 0) return "R";
      // Place 3 or 4 lies beyond a two-character name, so it gets an error and an empty layout.
      if (pos == 2) return "F";
      *error = kFixedPlaceBeyondTwoCharacters;
      return {};
    case 3:
      if (pos == 0) return compound ? "R" : "RR";
      if (pos == 2) {
        // For a compound surname, place 2 falls inside the surname, so the layout is empty and
        // only the error remains.
        if (compound) *error = kFixedSecondInThreeCharacterCompound;
        return compound ? "" : "FR";
      }
      return compound ? "F" : "RF";
    case 4:
      if (pos == 0) return compound ? "RR" : "RRR";
      if (pos == 2) {
        if (compound) *error = kFixedSecondInFourCharacterCompound;
        return compound ? "" : "FRR";
      }
      if (pos == 3) return compound ? "FR" : "RFR";
      return compound ? "RF" : "RRF";
    // Any other length gives an empty layout with no error, so the name is just the surname.
    default:
      return {};
  }
}

BuiltName Finish(const GenerationSettings& s, const std::string& given, std::string_view error) {
  BuiltName out;
  // The shown error is the message with the fixed character appended.
  if (!error.empty()) out.settingError = std::string(error) + s.fixedCharacter;
  out.name = text::removeSpaces(s.surname + given);
  return out;
}

}  // namespace

BuiltName BuildCandidateName(const GenerationSettings& s, const Pool& pool, Random& random) {
  std::string_view error;
  std::string given;
  for (char slot : GivenLayout(s, &error)) given += slot == 'F' ? s.fixedCharacter : PickPoolCharacter(pool, random);
  return Finish(s, given, error);
}

GoodNameDrawer::GoodNameDrawer(const GenerationSettings& settings, const Pool& pool,
                               const std::vector<std::string>& givenNames)
    : settings_(settings), pool_(pool), layout_(GivenLayout(settings, &error_)) {
  // With fewer than two reviewed names, names_ stays null and build draws every slot from the
  // pool.
  if (givenNames.size() >= 2) names_ = &givenNames;
  const std::string& f = settings.fixedCharacter;
  if (!names_ || f.empty()) return;
  for (const std::string& n : givenNames) {
    // A byte compare of the UTF-8 prefix and suffix. The lists hold pointers into givenNames, so
    // it must outlive the drawer.
    if (n.compare(0, f.size(), f) == 0) startingWithFixed_.push_back(&n);
    if (n.size() >= f.size() && n.compare(n.size() - f.size(), f.size(), f) == 0) endingWithFixed_.push_back(&n);
  }
}

std::string GoodNameDrawer::character(Random& random) const { return PickPoolCharacter(pool_, random); }

const std::string& GoodNameDrawer::anyName(Random& random) const {
  return (*names_)[static_cast<size_t>(random.between(0, static_cast<int>(names_->size()) - 1))];
}

std::string GoodNameDrawer::withFixed(const std::vector<const std::string*>& names, bool fixedFirst,
                                      Random& random) const {
  // Half the draws take a reviewed name holding the fixed character at its place, half a
  // character of the pool beside it, so a fixed character that few reviewed names hold still
  // gives a run its variety.
  if (!names.empty() && random.between(0, 1) == 0)
    return *names[static_cast<size_t>(random.between(0, static_cast<int>(names.size()) - 1))];
  // Also taken whenever no reviewed name holds the fixed character at that place.
  return fixedFirst ? settings_.fixedCharacter + character(random) : character(random) + settings_.fixedCharacter;
}

BuiltName GoodNameDrawer::build(Random& random) const {
  const std::string& f = settings_.fixedCharacter;
  std::string given;
  const std::string_view l = layout_;
  // "RR" takes a whole reviewed name. "FR" and "RF" use the prefix or suffix list. "FRR" and "RRF"
  // put the fixed character beside a reviewed name. Every other layout, "RFR" and error layouts
  // included, is filled slot by slot.
  if (!names_) {
    for (char slot : l) given += slot == 'F' ? f : character(random);
  } else if (l == "RR") {
    given = anyName(random);
  } else if (l == "FR" || l == "RF") {
    given = withFixed(l == "FR" ? startingWithFixed_ : endingWithFixed_, l == "FR", random);
  } else if (l == "FRR" || l == "RRF") {
    const std::string& pair = anyName(random);
    given = l == "FRR" ? f + pair : pair + f;
  } else {
    for (char slot : l) given += slot == 'F' ? f : character(random);
  }
  return Finish(settings_, given, error_);
}

int ScoreThreshold(Mode mode, const GenerationSettings& s) {
  const domain::NameModeRow& row = domain::modeRow(mode);
  // High score example: 89 normally, 80 for 二字 or with a fixed character.
  return (s.nameLength == 2 || s.fixedOn) ? row.scoreFloorFixed : row.scoreFloor;
}

std::optional<db::NameRecord> EvaluateCandidate(std::string_view fullName, const GenerationSettings& s, Mode mode) {
  const numerology::FullName name(fullName, s.surname);
  const int score = numerology::ScoreName(name);
  // The score must exceed the floor, so with a floor of 89, 89 is rejected and 90 passes.
  if (!(static_cast<double>(score) - ScoreThreshold(mode, s) > 0.0000001)) return std::nullopt;
  const std::string elements = numerology::ElementsOfName(name);
  // Index i follows kElementTexts, 金 木 水 火 土, matching the order of the ticked boxes.
  for (size_t i = 0; i < domain::kElementTexts.size(); ++i)
    if (s.elements[i] && elements.find(domain::kElementTexts[i]) == std::string::npos) return std::nullopt;
  if (s.skipCaution || s.quality.any()) {
    // The fixed character is passed only if it decodes to exactly one code point; otherwise 0 is
    // passed.
    const std::u32string fixed = s.fixedOn ? text::decode(s.fixedCharacter) : std::u32string();
    const quality::NameQuality q = quality::AssessName(name, domain::sexOf(s.boy),
                                                       fixed.size() == 1 ? fixed[0] : 0);
    if (s.skipCaution && q.verdict == quality::Verdict::Caution) return std::nullopt;
    if (!quality::Passes(q, s.quality)) return std::nullopt;
  }

  db::NameRecord rec = numerology::NameRecordOf(name, s.surname);
  rec.mode = std::string(InfoOf(mode).word);
  return rec;
}

}  // namespace navrelo::generation
