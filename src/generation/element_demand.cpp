// SPDX-License-Identifier: GPL-3.0-or-later
#include "generation/element_demand.h"

#include <algorithm>

#include "domain/ganzhi.h"
#include "numerology/characters.h"
#include "text/utf8.h"

namespace navrelo::generation {

// Checks before a run whether the ticked elements can be met at all. The elements of the surname
// (spaces removed), plus the fixed character's element when that option is on, count as given.
// Each ticked element not among them is missing, and the missing count is compared with the
// characters left to draw, floored at zero. For example, two missing elements and one open
// character produce the message, while equal counts return an empty string.
std::string ImpossibleElementDemand(const GenerationSettings& s) {
  std::string given = numerology::ElementsOfName(text::removeSpaces(s.surname));
  int open = s.nameLength - static_cast<int>(text::length(text::removeSpaces(s.surname)));
  if (s.fixedOn && !s.fixedCharacter.empty()) {
    given += numerology::ElementOfCharacter(s.fixedCharacter);
    --open;
  }
  std::string missing;
  int missingCount = 0;
  for (size_t i = 0; i < domain::kElementTexts.size(); ++i)
    if (s.elements[i] && given.find(domain::kElementTexts[i]) == std::string::npos) {
      missing += domain::kElementTexts[i];
      ++missingCount;
    }
  if (missingCount <= std::max(open, 0)) return {};
  return "没有名字能满足所选五行：还缺 " + missing + "，而除姓氏" + (s.fixedOn ? "和限定字" : "") + "外只剩 " +
         std::to_string(std::max(open, 0)) + " 个字";
}

}  // namespace navrelo::generation
