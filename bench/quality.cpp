// SPDX-License-Identifier: GPL-3.0-or-later
// NameQuality over realistic full names (pool characters, one- and two-character surnames).
// Target: at least 1,000,000 names per second on one core, meanings not included.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "numerology/full_name.h"
#include "quality/name_quality.h"
#include "text/utf8.h"

using namespace navrelo;

namespace {

struct Sample {
  std::string name, surname;
};

// Built once on the first call; the fixed seed 7 makes every run draw the same 4096 names.
const std::vector<Sample>& samples() {
  static const std::vector<Sample> s = [] {
    const std::u32string given = U"耀镇浚卓立咏麟霆柏正楠青峰涛子星雷驰智斌启华力宏城武畅贤齐文瑄家玮朝亦儒建景渝春杰"
                                 U"绍洋恩俊驹志靖伦秋凯卫健铭顺国荣业嘉良元廷格润辉同祥中信炫基达百强亚纶宗泽安海翰航"
                                 U"涵菲腾统勰挺丽婷雅静怡欣悦萱彤琳梦瑶";
    const char* surnames[] = {"张", "王", "李", "赵", "杜", "范", "欧阳", "司马", "刘", "陈"};
    std::mt19937 rng(7);
    std::vector<Sample> out;
    for (int i = 0; i < 4096; ++i) {
      Sample x;
      x.surname = surnames[rng() % 10];
      x.name = x.surname + text::encode(given[rng() % given.size()]);
      // A nonzero draw, three times in four, adds a second given character, so about a quarter of
      // the names have one given character.
      if (rng() % 4) x.name += text::encode(given[rng() % given.size()]);
      out.push_back(std::move(x));
    }
    return out;
  }();
  return s;
}

void BM_NameQualityFromText(benchmark::State& state) {
  const auto& s = samples();
  size_t i = 0;
  for (auto _ : state) {
    const quality::NameQuality q = quality::AssessName(s[i++ & 4095].name);
    benchmark::DoNotOptimize(q.verdict);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_NameQualityFromDecodedName(benchmark::State& state) {
  const auto& s = samples();
  std::vector<numerology::FullName> names;
  for (const auto& x : s) names.emplace_back(x.name, x.surname);
  size_t i = 0;
  for (auto _ : state) {
    const quality::NameQuality q = quality::AssessName(names[i++ & 4095]);
    benchmark::DoNotOptimize(q.verdict);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_NameQualityFromText);
BENCHMARK(BM_NameQualityFromDecodedName);
