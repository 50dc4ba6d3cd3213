// SPDX-License-Identifier: GPL-3.0-or-later
// Generation runs with storage: classic 5000 attempts (target ≤ 50 ms), high score 2000,
// poetry with 50 collected characters (2,500 names, target ≤ 100 ms). The counter
// "accepted_share" is accepted rows / attempts. BM_StoredAttempts/N gives the cost of one attempt
// with storage ("us_per_attempt") of a run of N attempts into a fresh database, against
// BM_GenerationAlone/N (no storage) and BM_OneTransactionInserts/N (the same rows inserted in one
// transaction): it should stay flat as N grows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "db/schema.h"
#include "db/statements.h"
#include "generation/run.h"
#include "generation/storage.h"

using namespace navrelo;
using namespace navrelo::generation;
namespace fs = std::filesystem;

namespace {

struct TempDb {
  fs::path dir;
  db::Database db;
  TempDb() : dir(MakeDir()), db(db::Database::open(dir / "newdata.dll")) { db::createSchema(db); }
  ~TempDb() { fs::remove_all(dir); }
  static fs::path MakeDir() {
    char tmpl[] = "/tmp/navrelo-bench-XXXXXX";
    return mkdtemp(tmpl);
  }
  void clear() { db.exec("DELETE FROM 生成名字"); }
};

GenerationSettings Settings(bool boy, int length) {
  GenerationSettings s;
  s.surname = "张";
  s.boy = boy;
  s.nameLength = length;
  return s;
}

void RandomRun(benchmark::State& state, Mode mode) {
  TempDb t;
  Random random(2024);
  int64_t attempts = 0, accepted = 0, stored = 0;
  for (auto _ : state) {
    state.PauseTiming();
    t.clear();
    state.ResumeTiming();
    NameWriter writer(t.db, static_cast<int>(state.range(1)));
    GenerationSettings settings = Settings(state.range(0) != 0, 3);
    // A third argument of 1: quality on, as a new data folder has it (good names first).
    if (state.range(2) != 0) {
      settings.skipCaution = true;
      settings.quality = {true, true, true};
    }
    RunReport r = RunGeneration(settings, mode, 0, CancelToken{}, nullptr, &writer, random);
    attempts += r.attempts;
    accepted += r.accepted;
    stored += r.stored;
  }
  state.counters["accepted_share"] = attempts ? static_cast<double>(accepted) / static_cast<double>(attempts) : 0;
  state.counters["stored_per_run"] =
      benchmark::Counter(static_cast<double>(stored), benchmark::Counter::kAvgIterations);
}

void BM_ClassicRun5000(benchmark::State& state) { RandomRun(state, Mode::Classic); }
void BM_HighScoreRun2000(benchmark::State& state) { RandomRun(state, Mode::HighScore); }
void BM_CelebrityRun2000(benchmark::State& state) { RandomRun(state, Mode::Celebrity); }

void BM_PoetryRun50(benchmark::State& state) {
  TempDb t;
  // 50 collected characters -> 2,500 names.
  const auto chars = CleanCollectedText("床前明月光疑是地上霜举头望明月低头思故乡春眠不觉晓处处闻啼鸟夜来风雨声花落知多少白日依山尽黄河入海流");
  for (auto _ : state) {
    state.PauseTiming();
    t.clear();
    state.ResumeTiming();
    NameWriter writer(t.db);
    CancelToken abort;
    RunReport r = RunPairs("张", chars, PairMode::Poetry, &abort, nullptr, &writer);
    benchmark::DoNotOptimize(r);
  }
  state.counters["names"] = static_cast<double>(chars.size() * chars.size());
}

// Classic boy names with 张, quality off, from a fixed seed: the same rows for every N.
void PerAttempt(benchmark::State& state, int64_t attempts) {
  state.counters["us_per_attempt"] =
      benchmark::Counter(static_cast<double>(attempts) / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StoredAttempts(benchmark::State& state) {
  int64_t attempts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto t = std::make_unique<TempDb>();
    Random random(2024);
    state.ResumeTiming();
    {
      NameWriter writer(t->db);
      attempts += RunGeneration(Settings(true, 3), Mode::Classic, static_cast<int>(state.range(0)), CancelToken{},
                                nullptr, &writer, random)
                      .attempts;
    }
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
  }
  PerAttempt(state, attempts);
}

void BM_GenerationAlone(benchmark::State& state) {
  int64_t attempts = 0;
  for (auto _ : state) {
    Random random(2024);
    attempts += RunGeneration(Settings(true, 3), Mode::Classic, static_cast<int>(state.range(0)), CancelToken{},
                              nullptr, nullptr, random)
                    .attempts;
  }
  PerAttempt(state, attempts);
}

// The rows a run of N attempts stores, inserted in one transaction: the floor of storage.
void BM_OneTransactionInserts(benchmark::State& state) {
  std::vector<db::NameRecord> rows;
  Random random(2024);
  RunGeneration(Settings(true, 3), Mode::Classic, static_cast<int>(state.range(0)), CancelToken{},
                [&](const GeneratedRow& row) { rows.push_back(row.record); }, nullptr, random);
  int64_t attempts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto t = std::make_unique<TempDb>();
    state.ResumeTiming();
    {
      db::NameInserter insert(t->db);
      db::Transaction tx(t->db);
      for (const auto& r : rows) insert.insert(r);
      tx.commit();
    }
    attempts += state.range(0);
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
  }
  PerAttempt(state, attempts);
}

}  // namespace

BENCHMARK(BM_StoredAttempts)->Arg(5000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_GenerationAlone)->Arg(5000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_OneTransactionInserts)->Arg(5000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ClassicRun5000)
    ->Args({1, 256, 0})
    ->Args({0, 256, 0})
    ->Args({1, 1000, 0})
    ->Args({1, 5000, 0})
    ->Args({1, 256, 1})
    ->Args({0, 256, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighScoreRun2000)->Args({1, 256, 0})->Args({0, 256, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CelebrityRun2000)->Args({1, 256, 0})->Args({0, 256, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoetryRun50)->Unit(benchmark::kMillisecond);
