// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the ticked elements can be met at all before a run starts: every ticked element must
// occur in the full name, and the surname and the fixed character give theirs for free.
#include <string>

#include "generation/candidate.h"

namespace navrelo::generation {

// "" when some name could meet the demand; otherwise the reason, naming the missing elements
// and the characters left to draw ("…还缺 金，而除姓氏和限定字外只剩 0 个字").
std::string ImpossibleElementDemand(const GenerationSettings& settings);

}  // namespace navrelo::generation
