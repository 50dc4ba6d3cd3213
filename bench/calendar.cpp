// SPDX-License-Identifier: GPL-3.0-or-later
// Whole supported range, one day at a time: lunar date, four pillars and a birth chart.
// Target: every day 1901-02-19 … 2048-12-31 under 50 ms on one core.
#include <benchmark/benchmark.h>

#include "calendar/chinese_calendar.h"
#include "chart/birth_chart.h"

namespace cal = navrelo::calendar;

namespace {

// Both bounds are day numbers, and each loop walks them inclusively, so one iteration covers kLast
// - kFirst + 1 days.
const long kFirst = cal::daysFromCivil(1901, 2, 19);
const long kLast = cal::daysFromCivil(2048, 12, 31);

void BM_LunarDateEveryDay(benchmark::State& state) {
  for (auto _ : state)
    for (long d = kFirst; d <= kLast; ++d) {
      cal::LunarDate l;
      // Both the return value and the filled LunarDate go through DoNotOptimize so the conversion
      // cannot be dropped as unused.
      benchmark::DoNotOptimize(cal::ChineseCalendar::toLunarDate(cal::civilFromDays(d), l));
      benchmark::DoNotOptimize(l);
    }
  // Items are days, so the reported rate is days per second over the whole range.
  state.SetItemsProcessed(state.iterations() * (kLast - kFirst + 1));
}

void BM_FourPillarsEveryDay(benchmark::State& state) {
  for (auto _ : state)
    for (long d = kFirst; d <= kLast; ++d) {
      cal::Moment m = cal::civilFromDays(d);
      // Setting the hour from the day number varies the hour from day to day, so the hour pillar's
      // work is not the same for every call.
      m.hour = static_cast<int>(d % 24);
      cal::PillarTexts t;
      benchmark::DoNotOptimize(cal::ChineseCalendar::fourPillarTexts(m, t));
      benchmark::DoNotOptimize(t);
    }
  state.SetItemsProcessed(state.iterations() * (kLast - kFirst + 1));
}

void BM_BirthChartEveryDay(benchmark::State& state) {
  for (auto _ : state)
    for (long d = kFirst; d <= kLast; ++d) {
      cal::Moment m = cal::civilFromDays(d);
      m.hour = static_cast<int>(d % 24);
      // The chart is consumed only through DoNotOptimize, which keeps the call from being
      // optimised away.
      benchmark::DoNotOptimize(navrelo::chart::computeBirthChart(m));
    }
  state.SetItemsProcessed(state.iterations() * (kLast - kFirst + 1));
}

// All three for every day: the figure the target is about.
void BM_WholeRange(benchmark::State& state) {
  for (auto _ : state)
    for (long d = kFirst; d <= kLast; ++d) {
      cal::Moment m = cal::civilFromDays(d);
      m.hour = static_cast<int>(d % 24);
      cal::LunarDate l;
      cal::PillarTexts t;
      // Unlike BM_LunarDateEveryDay, the lunar date here gets the moment with its hour set, the
      // same one the pillars and chart use.
      benchmark::DoNotOptimize(cal::ChineseCalendar::toLunarDate(m, l));
      benchmark::DoNotOptimize(cal::ChineseCalendar::fourPillarTexts(m, t));
      benchmark::DoNotOptimize(navrelo::chart::computeBirthChart(m));
    }
  state.SetItemsProcessed(state.iterations() * (kLast - kFirst + 1));
}

}  // namespace

BENCHMARK(BM_LunarDateEveryDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourPillarsEveryDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BirthChartEveryDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRange)->Unit(benchmark::kMillisecond);
