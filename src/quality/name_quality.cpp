#include "quality/name_quality.h"

namespace navrelo::quality {

std::string_view VerdictText(Verdict v) {
  switch (v) {
    case Verdict::Good: return "好";
    case Verdict::Fair: return "可";
    case Verdict::Caution: return "慎用";
  }
  return "可";
}

bool NameQuality::hasUnfortunateHomophone() const {
  for (size_t i = 0; i < homophoneCount; ++i)
    if (homophones[i].unfortunate) return true;
  return false;
}

NameQuality AssessName(std::string_view) { return {}; }
NameQuality AssessName(const numerology::FullName&) { return {}; }
std::vector<std::string> ReasonsOf(const NameQuality&) { return {}; }
std::string ToneNamesText(const NameQuality&) { return {}; }
std::string TonePatternText(const NameQuality&) { return {}; }

bool Passes(const NameQuality& q, const QualitySwitches& s) {
  if (!s.any()) return true;
  if (!q.valid) return false;
  if (s.commonOnly && !q.commonOnly()) return false;
  if (s.tonesOk && !q.tonesOk()) return false;
  if (s.noHomophones && q.hasUnfortunateHomophone()) return false;
  return true;
}

Meaning MeaningOf(char32_t) { return {}; }
Meaning MeaningOf(std::string_view) { return {}; }

}  // namespace navrelo::quality
