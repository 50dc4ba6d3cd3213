#include "numerology/grids.h"

#include <string>

#include "numerology/char_lookup.h"
#include "numerology/characters.h"

namespace navrelo::numerology {
namespace {

using detail::isSpace;
using detail::nextCodePoint;

// Luck class per number: 0 none, 1 大吉, 2 吉, 3 半吉, 4 凶, 5 大凶. Built from the five lists
// tested in the order 大吉, 半吉, 吉, 凶, 大凶, the last list holding a number winning (so 55,
// listed as 大吉 and 半吉, is 半吉).
struct ClassTable {
  uint8_t cls[82] = {};
  ClassTable() {
    const int daji[] = {1, 3, 5, 11, 13, 15, 16, 18, 21, 23, 24, 25, 31, 32, 33, 35,
                        37, 39, 41, 45, 47, 48, 52, 55, 57, 61, 63, 65, 67, 68, 81};
    const int banji[] = {6, 17, 26, 27, 29, 30, 38, 49, 51, 55, 58, 71, 72, 75, 77};
    const int ji[] = {7, 8};
    const int xiong[] = {4, 9, 10, 12, 14, 19, 20, 22, 28, 36, 40, 42, 43, 44, 46, 50,
                         53, 54, 56, 59, 60, 62, 64, 66, 69, 70, 73, 74, 76, 78, 79, 80};
    const int daxiong[] = {2, 34};
    for (int n : daji) cls[n] = 1;
    for (int n : banji) cls[n] = 3;
    for (int n : ji) cls[n] = 2;
    for (int n : xiong) cls[n] = 4;
    for (int n : daxiong) cls[n] = 5;
  }
};
const ClassTable kClasses;

int classOf(int n) { return n >= 1 && n <= 81 ? kClasses.cls[n] : 0; }

const char* const kClassNames[] = {"", "大吉", "吉", "半吉", "凶", "大凶"};

// Points lost per class (index as classOf) for 人格, 地格, 总格, 外格.
constexpr int kRenCost[] = {0, 0, 0, 1, 6, 9};
constexpr int kDiCost[] = {0, 0, 0, 1, 5, 9};
constexpr int kZongCost[] = {0, 0, 0, 1, 11, 13};
constexpr int kWaiCost[] = {0, 0, 0, 1, 3, 7};
// Points lost per three-talent verdict: none, 吉, 平, 凶.
constexpr int kVerdictCost[] = {0, 0, 2, 8};

// Element index of a grid number for the three-talent table: 木 0 火 1 土 2 金 3 水 4; -1 none.
int elementIndex(int n) {
  if (n <= 0) return -1;
  int d = n <= 10 ? n : n % 10;
  if (d == 0) d = 10;
  return (d - 1) / 2;
}

int verdictCode(const FiveGrids& g) {
  int t = elementIndex(g.tian), r = elementIndex(g.ren), d = elementIndex(g.di);
  if (t < 0 || r < 0 || d < 0) return 0;
  return gen::kSancai[t * 25 + r * 5 + d];
}

// Kangxi counts of the characters of a text with spaces skipped; returns the character count
// (which may exceed the capacity; only the first `cap` counts are stored).
size_t kangxiCounts(std::string_view s, int* out, size_t cap) {
  size_t n = 0, i = 0;
  while (i < s.size()) {
    char32_t cp = nextCodePoint(s, i);
    if (isSpace(cp)) continue;
    if (n < cap) out[n] = detail::kangxiOf(cp);
    ++n;
  }
  return n;
}

size_t countChars(std::string_view s) {
  size_t n = 0, i = 0;
  while (i < s.size())
    if (!isSpace(nextCodePoint(s, i))) ++n;
  return n;
}

}  // namespace

std::string FiveGrids::text() const {
  if (!valid()) return "";
  return std::to_string(tian) + "," + std::to_string(ren) + "," + std::to_string(di) + "," +
         std::to_string(wai) + "," + std::to_string(zong);
}

FiveGrids ComputeFiveGrids(std::string_view fullName, std::string_view surname) {
  int k[4] = {};
  const size_t n = kangxiCounts(fullName, k, 4);
  const bool compound = countChars(surname) > 1;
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

std::string ClassifyNumber(int n) { return kClassNames[classOf(n)]; }

std::string ThreeTalentKey(const FiveGrids& g) {
  return ElementOfNumber(g.tian) + ElementOfNumber(g.ren) + ElementOfNumber(g.di);
}

std::string ThreeTalentVerdict(std::string_view key) {
  static const char* const kElems[] = {"木", "火", "土", "金", "水"};
  if (key.size() != 9) return "";
  int idx = 0;
  for (int pos = 0; pos < 3; ++pos) {
    int found = -1;
    for (int e = 0; e < 5; ++e)
      if (key.substr(pos * 3, 3) == kElems[e]) found = e;
    if (found < 0) return "";
    idx = idx * 5 + found;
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

int ScoreName(std::string_view fullName, std::string_view surname) {
  return ScoreGrids(ComputeFiveGrids(fullName, surname));
}

}  // namespace navrelo::numerology
