// SPDX-License-Identifier: GPL-3.0-or-later
#include "generation/candidate.h"

#include "domain/ganzhi.h"
#include "numerology/characters.h"
#include "numerology/grids.h"
#include "numerology/name_texts.h"
#include "text/utf8.h"

namespace navrelo::generation {

std::optional<int> NameLengthFromText(std::string_view t) {
  if (t == "二字") return 2;
  if (t == "三字") return 3;
  if (t == "四字") return 4;
  return std::nullopt;
}

GenerationSettings SettingsFromProfile(const profile::BabyProfile& p) {
  GenerationSettings s;
  s.surname = text::removeSpaces(p.surname);
  s.boy = p.gender == "男";
  s.nameLength = p.nameLengthCount();
  s.fixedOn = p.customChar;
  s.fixedPosition = p.fixedPosition == "3" ? 3 : p.fixedPosition == "4" ? 4 : 2;
  s.fixedCharacter = text::removeSpaces(p.fixedChar);
  s.elements = p.elements;
  return s;
}

BuiltName BuildCandidateName(const GenerationSettings& s, const Pool& pool, Random& random) {
  // A surname of two or more characters lays out as compound.
  const bool compound = text::length(text::removeSpaces(s.surname)) >= 2;
  const std::string& f = s.fixedCharacter;
  const int pos = s.fixedOn ? s.fixedPosition : 0;
  auto r = [&]() -> const std::string& { return PickPoolCharacter(pool, random); };

  BuiltName out;
  std::string given;
  auto error = [&](std::string_view message) { out.settingError = std::string(message) + f; };
  switch (s.nameLength) {
    case 2:
      if (pos == 0) given = r();
      else if (pos == 2) given = f;
      else error(kSettingError1);
      break;
    case 3:
      if (pos == 0) {
        given = r();
        if (!compound) given += r();
      } else if (pos == 2) {
        if (compound) error(kSettingError2);
        else given = f + r();
      } else {
        given = compound ? f : r() + f;
      }
      break;
    case 4:
      if (pos == 0) {
        given = r();
        given += r();
        if (!compound) given += r();
      } else if (pos == 2) {
        if (compound) error(kSettingError3);
        else {
          given = f + r();
          given += r();
        }
      } else if (pos == 3) {
        if (compound) given = f + r();
        else {
          given = r() + f;
          given += r();
        }
      } else {
        if (compound) given = r() + f;
        else {
          given = r();
          given += r();
          given += f;
        }
      }
      break;
    default:
      break;
  }
  out.name = text::removeSpaces(s.surname + given);
  return out;
}

int ScoreThreshold(Mode mode, const GenerationSettings& s) {
  if (mode != Mode::HighScore) return 0;
  return (s.nameLength == 2 || s.fixedOn) ? 80 : 89;
}

std::optional<db::NameRecord> EvaluateCandidate(std::string_view fullName, const GenerationSettings& s, Mode mode) {
  const numerology::FullName name(fullName, s.surname);
  const int score = numerology::ScoreName(name);
  if (!(static_cast<double>(score) - ScoreThreshold(mode, s) > 0.0000001)) return std::nullopt;
  const std::string elements = numerology::ElementsOfName(name);
  for (size_t i = 0; i < domain::kElementTexts.size(); ++i)
    if (s.elements[i] && elements.find(domain::kElementTexts[i]) == std::string::npos) return std::nullopt;
  if (s.skipCaution || s.quality.any()) {
    const std::u32string fixed = s.fixedOn ? text::decode(s.fixedCharacter) : std::u32string();
    const quality::NameQuality q = quality::AssessName(name, s.boy ? quality::Sex::Boy : quality::Sex::Girl,
                                                       fixed.size() == 1 ? fixed[0] : 0);
    if (s.skipCaution && q.verdict == quality::Verdict::Caution) return std::nullopt;
    if (!quality::Passes(q, s.quality)) return std::nullopt;
  }

  db::NameRecord rec = numerology::NameRecordOf(name, s.surname);
  rec.mode = std::string(InfoOf(mode).word);
  return rec;
}

}  // namespace navrelo::generation
