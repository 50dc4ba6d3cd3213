#include "quality/character_facts.h"

namespace navrelo::quality {

// Placeholder until the build-time table lands: every character neutral, fine and standard.
CharacterFacts FactsOf(char32_t) {
  CharacterFacts f;
  f.recognition = Recognition::Common;
  return f;
}

char32_t StandardFormOf(char32_t cp) {
  const CharacterFacts f = FactsOf(cp);
  return f.standard ? f.standard : cp;
}

}  // namespace navrelo::quality
