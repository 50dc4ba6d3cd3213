// SPDX-License-Identifier: GPL-3.0-or-later
// ScoreName, its table lookups alone, and full name-record production over names drawn from a fixed set of characters.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "numerology/grids.h"
#include "numerology/name_texts.h"
#include "text/utf8.h"

namespace {

// The next index of a sample list; a branch, not `%`, whose division would cost more than the
// lookups being measured.
size_t next(size_t& i, size_t size) {
  const size_t at = i;
  if (++i == size) i = 0;
  return at;
}

std::vector<std::string> SampleNames() {
  const auto given = navrelo::text::splitChars("子涵浩宇欣怡梓轩嘉琪鑫杰国云明玲晨曦雨泽");
  const char* surnames[] = {"张", "王", "李", "陈", "刘", "欧阳"};
  std::vector<std::string> out;
  for (const char* s : surnames)
    for (size_t i = 0; i < given.size(); ++i)
      for (size_t j = 0; j < given.size(); j += 3) out.push_back(std::string(s) + given[i] + given[j]);
  return out;
}

void BM_ScoreName(benchmark::State& state) {
  const auto names = SampleNames();
  size_t i = 0;
  for (auto _ : state) {
    const std::string& n = names[next(i, names.size())];
    benchmark::DoNotOptimize(navrelo::numerology::ScoreName(n, n.rfind("欧阳", 0) == 0 ? "欧阳" : "张"));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScoreName);

// The table lookups alone: the same names decoded beforehand, so only the grid arithmetic and
// the class and three-talent lookups are measured. ScoreName's figure over this one is the
// cost of decoding.
void BM_ScoreLookups(benchmark::State& state) {
  std::vector<navrelo::numerology::FullName> decoded;
  for (const auto& n : SampleNames()) decoded.emplace_back(n, n.rfind("欧阳", 0) == 0 ? "欧阳" : "张");
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(navrelo::numerology::ScoreName(decoded[next(i, decoded.size())]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScoreLookups);

void BM_NameRecord(benchmark::State& state) {
  const auto names = SampleNames();
  size_t i = 0;
  for (auto _ : state) {
    const std::string& n = names[next(i, names.size())];
    auto r = navrelo::numerology::NameRecordOf(n, n.rfind("欧阳", 0) == 0 ? "欧阳" : "张");
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NameRecord);

}  // namespace
