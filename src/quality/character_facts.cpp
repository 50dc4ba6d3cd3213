// SPDX-License-Identifier: GPL-3.0-or-later
#include "quality/character_facts.h"

#include <algorithm>
#include <vector>

#include "numerology/char_lookup.h"
#include "quality_tables.h"

namespace navrelo::quality {

namespace {

// Without an override: level 1 of the 2013 table is common; level 2 is common when it has a
// frequency grade (名字 characters such as 睿 萱 梓 琪 do), else uncommon; the rest is rare.
Recognition derived(char32_t cp) {
  const numerology::gen::CharRow* r = numerology::detail::rowOf(cp);
  // A character with no row in the level table counts as rare.
  if (!r) return Recognition::Rare;
  if (r->level == 1) return Recognition::Common;
  // Any nonzero frequency grade makes a level-2 character common.
  if (r->level == 2) return r->frequency ? Recognition::Common : Recognition::Uncommon;
  return Recognition::Rare;
}

}  // namespace

CharacterFacts FactsOf(char32_t cp) {
  const gen::CharFactRow* end = gen::kCharFacts + gen::kCharFactCount;
  const gen::CharFactRow* it = end;
  // A code point inside the dense index range is found by one direct lookup instead of a search.
  if (cp - gen::kCharFactIndexFirst < gen::kCharFactIndexSize) {
    // Stored row numbers are one-based. A 0 means the code point has no facts and leaves `it` at
    // end.
    if (const uint16_t row = gen::kCharFactIndex[cp - gen::kCharFactIndexFirst]) it = gen::kCharFacts + row - 1;
  } else {
    // Outside the index, lower_bound requires kCharFacts to be sorted by cp.
    it = std::lower_bound(gen::kCharFacts, end, cp, [](const gen::CharFactRow& r, char32_t c) { return r.cp < c; });
  }
  CharacterFacts f;
  // Without a row, only recognition is derived and every other fact keeps its default, so known
  // stays false.
  if (it == end || it->cp != cp) {
    f.recognition = derived(cp);
    return f;
  }
  // Bit 0 of listed marks a known character and bit 1 a favoured one.
  f.known = (it->listed & 1) != 0;
  f.favoured = (it->listed & 2) != 0;
  f.lean = static_cast<Lean>(it->lean);
  f.suitability = static_cast<Suitability>(it->suitability);
  // Recognition is stored plus one, so 0 means none is stored and the level table decides.
  f.recognition = it->recognition ? static_cast<Recognition>(it->recognition - 1) : derived(cp);
  f.standard = it->standard;
  return f;
}

char32_t StandardFormOf(char32_t cp) {
  const CharacterFacts f = FactsOf(cp);
  // A standard of 0 means the character is already standard.
  return f.standard ? f.standard : cp;
}

std::span<const GivenName> ReviewedGivenNames() {
  // Built on the first call only. Static local initialisation runs once even with concurrent
  // callers.
  static const std::vector<GivenName> names = [] {
    std::vector<GivenName> out;
    out.reserve(gen::kGivenNameCount);
    for (uint32_t i = 0; i < gen::kGivenNameCount; ++i) {
      const gen::GivenNameRow& r = gen::kGivenNames[i];
      // Rows whose first character is 0 are skipped, so the span can be shorter than
      // kGivenNameCount.
      if (r.first) out.push_back({r.first, r.second, static_cast<Lean>(r.lean)});
    }
    return out;
  }();
  return names;
}

}  // namespace navrelo::quality
