#include "numerology/name_texts.h"

#include "numerology/characters.h"
#include "numerology/grids.h"
#include "text/utf8.h"

namespace navrelo::numerology {

db::NameRecord NameRecordOf(std::string_view fullName, std::string_view surname) {
  db::NameRecord r;
  r.name = text::removeSpaces(fullName);
  r.surname = text::removeSpaces(surname);
  r.pinyin = PinyinOf(r.name, true);
  r.elements = ElementsOfName(r.name);
  r.strokes = StrokesOfName(r.name);
  r.kangxi = KangxiStrokesOfName(r.name);
  const FiveGrids g = ComputeFiveGrids(r.name, r.surname);
  r.grids = g.text();
  r.score = ScoreGrids(g);
  return r;
}

}  // namespace navrelo::numerology
