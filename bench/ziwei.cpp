// SPDX-License-Identifier: GPL-3.0-or-later
// Zi Wei Dou Shu charts for every day 1901-02-19 … 2048-12-31 at one hour.
// Target: at least 100,000 charts per second on one core for the computation; the text layout
// is measured on its own.
#include <benchmark/benchmark.h>

#include <vector>

#include "calendar/chinese_calendar.h"
#include "divination/ziwei/ziwei_chart.h"
#include "divination/ziwei/ziwei_text.h"

namespace cal = navrelo::calendar;
namespace zw = navrelo::divination::ziwei;

namespace {

const long kFirst = cal::daysFromCivil(1901, 2, 19);
const long kLast = cal::daysFromCivil(2048, 12, 31);

zw::ZiweiInput inputOf(long day) {
  cal::Moment m = cal::civilFromDays(day);
  m.hour = 10;
  m.minute = 30;
  return {m, day % 2 == 1, zw::ChartDetail::Full, zw::StarDetail::AllBrightness};
}

void BM_ChartEveryDay(benchmark::State& state) {
  for (auto _ : state)
    for (long d = kFirst; d <= kLast; ++d) benchmark::DoNotOptimize(zw::computeZiweiChart(inputOf(d)));
  state.SetItemsProcessed(state.iterations() * (kLast - kFirst + 1));
}

// The layout alone, over charts computed beforehand (one every ten days).
void BM_TextLayout(benchmark::State& state) {
  std::vector<zw::ZiweiChart> charts;
  for (long d = kFirst; d <= kLast; d += 10) charts.push_back(*zw::computeZiweiChart(inputOf(d)).chart);
  for (auto _ : state)
    for (const zw::ZiweiChart& c : charts) benchmark::DoNotOptimize(zw::ziweiChartText(c));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(charts.size()));
}

void BM_ChartAndTextEveryDay(benchmark::State& state) {
  for (auto _ : state)
    for (long d = kFirst; d <= kLast; ++d) benchmark::DoNotOptimize(zw::ziweiChartText(*zw::computeZiweiChart(inputOf(d)).chart));
  state.SetItemsProcessed(state.iterations() * (kLast - kFirst + 1));
}

}  // namespace

BENCHMARK(BM_ChartEveryDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartAndTextEveryDay)->Unit(benchmark::kMillisecond);
