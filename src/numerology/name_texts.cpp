// SPDX-License-Identifier: GPL-3.0-or-later
#include "numerology/name_texts.h"

#include "numerology/characters.h"
#include "numerology/grids.h"
#include "text/utf8.h"

namespace navrelo::numerology {

// Every column comes from the one decoded name, so strokes, grids and score agree: score is
// ScoreGrids of the same grids stored as text. The surname column is the given text without
// spaces, not read back from the name.
db::NameRecord NameRecordOf(const FullName& name, std::string_view surname) {
  db::NameRecord r;
  r.name = name.text();
  r.surname = text::removeSpaces(surname);
  r.pinyin = PinyinOf(name, true);
  r.elements = ElementsOfName(name);
  r.strokes = StrokesOfName(name);
  r.kangxi = KangxiStrokesOfName(name);
  const FiveGrids g = ComputeFiveGrids(name);
  r.grids = g.text();
  r.score = ScoreGrids(g);
  return r;
}

// Decodes the text once with the surname and reuses the overload above.
db::NameRecord NameRecordOf(std::string_view fullName, std::string_view surname) {
  return NameRecordOf(FullName(fullName, surname), surname);
}

}  // namespace navrelo::numerology
