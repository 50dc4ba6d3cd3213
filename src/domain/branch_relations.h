// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The traditional relations between two earthly branches (and so between two zodiac animals):
// 六合, 三合, 六冲, 六害, 相刑 and 相破. The regular ones follow from the branch numbers
// (子 = 1 … 亥 = 12); 相刑 is a set of fixed groups.
#include <array>
#include <string_view>
#include <vector>

#include "domain/ganzhi.h"

namespace navrelo::domain {

enum class BranchRelation { SixHarmony, ThreeHarmony, Clash, Harm, Punishment, Break };

inline constexpr std::array<BranchRelation, 6> kBranchRelations = {
    BranchRelation::SixHarmony, BranchRelation::ThreeHarmony, BranchRelation::Clash,
    BranchRelation::Harm,       BranchRelation::Punishment,   BranchRelation::Break};

constexpr std::string_view text(BranchRelation r) {
  constexpr std::string_view names[] = {"六合", "三合", "六冲", "六害", "相刑", "相破"};
  return names[static_cast<int>(r)];
}

// 子丑 寅亥 卯戌 辰酉 巳申 午未: the numbers add up to 3 or 15.
constexpr bool sixHarmony(Branch a, Branch b) { return a.valid() && b.valid() && (a.number + b.number) % 12 == 3; }
// 申子辰 亥卯未 寅午戌 巳酉丑: two different branches four steps apart.
constexpr bool threeHarmony(Branch a, Branch b) {
  return a.valid() && b.valid() && a != b && (a.number - b.number) % 4 == 0;
}
// Opposite branches, six steps apart.
constexpr bool clash(Branch a, Branch b) {
  return a.valid() && b.valid() && (a.number - b.number == 6 || b.number - a.number == 6);
}
// 子未 丑午 寅巳 卯辰 申亥 酉戌: the numbers add up to 9 or 21.
constexpr bool harm(Branch a, Branch b) { return a.valid() && b.valid() && (a.number + b.number) % 12 == 9; }
// 子酉 寅亥 辰丑 午卯 申巳 戌未: a yang branch breaks the one nine steps further on.
constexpr bool breaks(Branch a, Branch b) {
  if (!a.valid() || !b.valid()) return false;
  return (a.yang() && a.shifted(9) == b) || (b.yang() && b.shifted(9) == a);
}
// 子卯; 寅巳申; 丑戌未; and 辰, 午, 酉, 亥 each with itself.
constexpr bool punishment(Branch a, Branch b) {
  if (!a.valid() || !b.valid()) return false;
  constexpr std::array<std::array<int, 3>, 3> groups = {{{1, 4, 0}, {3, 6, 9}, {2, 11, 8}}};
  constexpr std::array<int, 4> self = {5, 7, 10, 12};
  if (a == b) {
    for (int n : self)
      if (n == a.number) return true;
    return false;
  }
  for (const auto& g : groups) {
    bool hasA = false, hasB = false;
    for (int n : g) {
      hasA = hasA || n == a.number;
      hasB = hasB || n == b.number;
    }
    if (hasA && hasB) return true;
  }
  return false;
}

constexpr bool related(Branch a, Branch b, BranchRelation r) {
  switch (r) {
    case BranchRelation::SixHarmony: return sixHarmony(a, b);
    case BranchRelation::ThreeHarmony: return threeHarmony(a, b);
    case BranchRelation::Clash: return clash(a, b);
    case BranchRelation::Harm: return harm(a, b);
    case BranchRelation::Punishment: return punishment(a, b);
    case BranchRelation::Break: return breaks(a, b);
  }
  return false;
}

// Every relation that holds between the two, in the order of kBranchRelations (巳申, for
// instance, are 六合, 相刑 and 相破 at once); empty when none does.
inline std::vector<BranchRelation> relationsOf(Branch a, Branch b) {
  std::vector<BranchRelation> out;
  for (BranchRelation r : kBranchRelations)
    if (related(a, b, r)) out.push_back(r);
  return out;
}

static_assert(sixHarmony(Branch{1}, Branch{2}) && sixHarmony(Branch{12}, Branch{3}));
static_assert(threeHarmony(Branch{9}, Branch{5}) && !threeHarmony(Branch{1}, Branch{1}));
static_assert(harm(Branch{1}, Branch{8}) && breaks(Branch{4}, Branch{7}));

}  // namespace navrelo::domain
