// SPDX-License-Identifier: GPL-3.0-or-later
#include "numerology/grids.h"

#include <array>
#include <string>

#include "domain/ganzhi.h"
#include "domain/luck.h"
#include "numerology/characters.h"

namespace navrelo::numerology {
namespace {

int classOf(int n) { return static_cast<int>(domain::luckOf(n)); }

// Points lost per class (index as classOf) for 人格, 地格, 总格, 外格.
constexpr int kRenCost[] = {0, 0, 0, 1, 6, 9};
constexpr int kDiCost[] = {0, 0, 0, 1, 5, 9};
constexpr int kZongCost[] = {0, 0, 0, 1, 11, 13};
constexpr int kWaiCost[] = {0, 0, 0, 1, 3, 7};
// Points lost per three-talent verdict: none, 吉, 平, 凶.
constexpr int kVerdictCost[] = {0, 0, 2, 8};

// Position of a number's element in the three-talent table (the generating order), by last
// digit; worked out once at compile time so that scoring is a table read.
constexpr std::array<int, 10> kTalentPositionByDigit = [] {
  std::array<int, 10> t{};
  for (int d = 0; d < 10; ++d) t[static_cast<size_t>(d)] = domain::generatingIndex(domain::elementOfNumber(d));
  return t;
}();

// -1 for a grid that is not defined (0).
int elementIndex(int n) { return n <= 0 ? -1 : kTalentPositionByDigit[static_cast<size_t>(n % 10)]; }

int verdictCode(const FiveGrids& g) {
  int t = elementIndex(g.tian), r = elementIndex(g.ren), d = elementIndex(g.di);
  if (t < 0 || r < 0 || d < 0) return 0;
  return gen::kSancai[t * 25 + r * 5 + d];
}

}  // namespace

std::string FiveGrids::text() const {
  if (!valid()) return "";
  return std::to_string(tian) + "," + std::to_string(ren) + "," + std::to_string(di) + "," +
         std::to_string(wai) + "," + std::to_string(zong);
}

FiveGrids ComputeFiveGrids(std::string_view fullName, std::string_view surname) {
  return ComputeFiveGrids(FullName(fullName, surname));
}

FiveGrids ComputeFiveGrids(const FullName& name) {
  const size_t n = name.size();
  int k[4] = {};
  for (size_t i = 0; i < n && i < 4; ++i) k[i] = name[i].row ? name[i].row->kangxi : 0;
  const bool compound = name.compoundSurname();
  FiveGrids g;
  switch (n) {
    case 2:
      g.tian = k[0] + 1;
      g.ren = k[0] + k[1];
      g.di = k[1] + 1;
      g.wai = 2;
      g.zong = k[0] + k[1];
      break;
    case 3:
      g.zong = k[0] + k[1] + k[2];
      if (compound) {
        g.tian = k[0] + k[1];
        g.ren = k[1] + k[2];
        g.di = k[2] + 1;
      } else {
        g.tian = k[0] + 1;
        g.ren = k[0] + k[1];
        g.di = k[1] + k[2];
      }
      g.wai = g.zong - g.ren + 1;
      break;
    case 4:
      g.zong = k[0] + k[1] + k[2] + k[3];
      if (compound) {
        g.tian = k[0] + k[1];
        g.ren = k[1] + k[2];
        g.di = k[2] + k[3];
        g.wai = g.zong - g.ren;
      } else {
        g.tian = k[0] + 1;
        g.ren = k[0] + k[1];
        g.di = k[1] + k[2] + k[3];
        g.wai = g.zong - g.ren + 1;
      }
      break;
    default:
      break;
  }
  return g;
}

std::string ClassifyNumber(int n) { return std::string(domain::text(domain::luckOf(n))); }

std::string ThreeTalentKey(const FiveGrids& g) {
  return ElementOfNumber(g.tian) + ElementOfNumber(g.ren) + ElementOfNumber(g.di);
}

std::string ThreeTalentVerdict(std::string_view key) {
  if (key.size() != 9) return "";
  int idx = 0;
  for (size_t pos = 0; pos < 3; ++pos) {
    const auto e = domain::elementFromText(key.substr(pos * 3, 3));
    if (!e) return "";
    idx = idx * 5 + domain::generatingIndex(*e);
  }
  static const char* const kVerdicts[] = {"", "吉", "平", "凶"};
  return kVerdicts[gen::kSancai[idx]];
}

int ScoreGrids(const FiveGrids& g) {
  // A name without grids (1 or 5+ characters) is no name to score: 0, never a perfect 100.
  if (!g.valid()) return 0;
  return 100 - kVerdictCost[verdictCode(g)] - kRenCost[classOf(g.ren)] - kDiCost[classOf(g.di)] -
         kZongCost[classOf(g.zong)] - kWaiCost[classOf(g.wai)];
}

int ScoreName(std::string_view fullName, std::string_view surname) { return ScoreName(FullName(fullName, surname)); }

int ScoreName(const FullName& name) { return ScoreGrids(ComputeFiveGrids(name)); }

}  // namespace navrelo::numerology
