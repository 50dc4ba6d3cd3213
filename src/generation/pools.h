// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four character pools of the random modes and the facts of each mode a run needs (模式
// text and planned attempts from the mode table of src/domain/mode.h, the three lines the
// waiting panel shows). Pools and lines are build-time data from data/pools/.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/mode.h"
#include "generation/random.h"

namespace navrelo::generation {

// A random mode: one of the naming modes that draw from a pool (domain::drawsFromPool).
using Mode = domain::NameMode;

struct ModeInfo {
  Mode mode;
  std::string_view word;  // 模式 column
  int plannedAttempts;
  std::array<std::string_view, 3> lines;  // 标签63, 标签64, 标签66 (empty for the pair modes)
};
const ModeInfo& InfoOf(Mode mode);
// "经典"/"经典模式"/"classic" and the like, for a mode that draws from a pool; nullopt for
// anything else.
std::optional<Mode> ModeFromText(std::string_view text);

enum class PoolId { Boy, Girl, CelebrityBoy, CelebrityGirl };

struct Pool {
  PoolId id;
  std::string_view text;
  std::vector<std::string> characters;  // in pool order
};
const Pool& GetPool(PoolId id);
// Boys take the boy pools, everybody else the girl pools; the celebrity mode its own pair.
const Pool& ChoosePool(bool boy, Mode mode);

// The pool of ChoosePool with only the characters that suit a name and a child of that gender
// (quality::DrawableFor), in pool order.
const Pool& ChooseQualityPool(bool boy, Mode mode);

// With quality on: the reviewed two-character given names (quality::ReviewedGivenNames) that suit
// the child and whose characters both belong to the mode's pools of either gender, in file order.
const std::vector<std::string>& ChooseGivenNames(bool boy, Mode mode);

// Whether parents use the character in given names: it is in a reviewed given name, favoured,
// or a pool character whose meaning has no reservation. Pair runs with quality on keep only
// names of such characters (most characters of a poem line are not).
bool UsedInNames(char32_t cp);

// One character of the pool: r uniform in 1 … 2N − 2, the character at ⌊r/2⌋ (from 0). The
// first and last characters therefore come half as often as the others.
const std::string& PickPoolCharacter(const Pool& pool, Random& random);

}  // namespace navrelo::generation
