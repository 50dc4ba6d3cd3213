// SPDX-License-Identifier: GPL-3.0-or-later
// Super and numerology filters over 1,000,000 stored names of one surname (a generated
// database in a temporary folder). Target: one full filter run in at most 1 s.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "db/schema.h"
#include "db/statements.h"
#include "db/threads.h"
#include "names/name_lists.h"
#include "text/utf8.h"

using namespace navrelo;

namespace {

constexpr int kRows = 1000000;

struct BenchDb {
  std::filesystem::path dir;
  std::unique_ptr<db::Database> d;
  bool keep = false;
  BenchDb() {
    // NAVRELO_BENCH_DB=FOLDER keeps the generated database there for the next run.
    if (const char* k = std::getenv("NAVRELO_BENCH_DB")) {
      dir = k;
      keep = true;
    } else {
      dir = std::filesystem::temp_directory_path() / ("navrelo-bench-filters-" + std::to_string(::getpid()));
    }
    std::filesystem::create_directories(dir);
    bool exists = std::filesystem::exists(dir / "newdata.dll");
    // One thread, as the command line's and the filter windows' connections.
    d = std::make_unique<db::Database>(db::OpenForThisThread(dir / "newdata.dll", db::Database::Mode::ReadWriteCreate));
    if (exists && db::countNames(*d) == kRows) return;
    db::createSchema(*d);
    static const char* el[] = {"金", "木", "水", "火", "土"};
    static const char* modes[] = {"经典", "高分", "明星", "诗词", "组合"};
    std::mt19937 rng(7);
    auto tx = d->transaction();
    db::NameInserter ins(*d);
    for (int i = 0; i < kRows; ++i) {
      db::NameRecord r;
      r.name = "张" + text::encode(static_cast<char32_t>(0x4E00 + i / 1000)) +
               text::encode(static_cast<char32_t>(0x4E00 + i % 1000));
      r.pinyin = "zhang zi han ";
      r.elements = std::string("火-") + el[rng() % 5] + "-" + el[rng() % 5];
      int a = 1 + rng() % 20, b = 1 + rng() % 20;
      r.strokes = "7-" + std::to_string(a) + "-" + std::to_string(b);
      r.kangxi = "11-" + std::to_string(a + 1) + "-" + std::to_string(b + 1);
      int tian = 12, ren = 11 + a, di = a + b + 2, wai = b + 2, zong = 11 + a + b + 2;
      r.grids = std::to_string(tian) + "," + std::to_string(ren) + "," + std::to_string(di) + "," +
                std::to_string(wai) + "," + std::to_string(zong);
      r.score = 54 + static_cast<int>(rng() % 47);
      r.mode = modes[i % 5];
      r.surname = "张";
      ins.insert(r);
    }
    tx.commit();
  }
  ~BenchDb() {
    d.reset();
    if (keep) return;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

BenchDb& benchDb() {
  static BenchDb b;
  return b;
}

void runSuper(benchmark::State& state, const names::SuperFilterOptions& o) {
  auto& b = benchDb();
  names::SuperFilter f(o);
  for (auto _ : state) {
    const auto listed = names::RunSuperFilter(*b.d, "张", f, CancelToken{}, [](int, const db::NameRecord& r) {
      benchmark::DoNotOptimize(r.name.data());
    });
    if (!listed) {
      state.SkipWithError(listed.error().c_str());
      break;
    }
    state.counters["listed"] = *listed;
  }
  state.counters["rows"] = kRows;
}

void BM_SuperFilterEveryRowPasses(benchmark::State& state) {
  names::SuperFilterOptions o;
  o.minScore = "0";
  runSuper(state, o);
}

void BM_SuperFilterTypical(benchmark::State& state) {
  names::SuperFilterOptions o;
  o.minScore = "0";
  o.second = names::ElementRow::Of("木水");
  o.strokes = names::StrokeColumn::Kangxi;
  o.totalStrokes = {true, 20, 40};
  o.contains = "丁";
  runSuper(state, o);
}

// The reference for the typical run: the same rows (the statement the filter runs over a
// surname that holds the whole table), each row's columns tested by hand as SQLite holds them,
// the passing rows copied and put best first. The filter's figure over this one is what its
// generality costs.
void BM_HandScanTypical(benchmark::State& state) {
  auto& b = benchDb();
  for (auto _ : state) {
    std::vector<db::NameRecord> kept;
    {
      db::DatabaseLock lock(*b.d);
      auto st = db::selectNamesAboveScore(*b.d, 0, "张", std::nullopt, db::NameOrder::Table);
      sqlite3_stmt* h = st.handle();
      auto col = [h](int i) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(h, i));
        return t ? std::string_view(t, static_cast<size_t>(sqlite3_column_bytes(h, i))) : std::string_view();
      };
      while (st.step()) {
        // Second element 木 or 水: bytes 4-6 of "火-木-土".
        const std::string_view el = col(2);
        if (el.size() < 7) continue;
        const std::string_view second = el.substr(4, 3);
        if (second != "木" && second != "水") continue;
        // Kangxi total 20-40: the three numbers of "11-5-9".
        const std::string_view kx = col(4);
        int total = 0, n = 0;
        for (char c : kx) {
          if (c == '-') total += n, n = 0;
          else n = n * 10 + (c - '0');
        }
        total += n;
        if (total < 20 || total > 40) continue;
        // The given name holds 丁.
        const std::string_view name = col(0);
        if (name.substr(3).find("丁") == std::string_view::npos) continue;
        db::NameRecord& r = kept.emplace_back();
        db::readName(st, r);
      }
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& x, const auto& y) { return x.score > y.score; });
    int listed = 0;
    for (const auto& r : kept) {
      ++listed;
      benchmark::DoNotOptimize(r.name.data());
    }
    state.counters["listed"] = listed;
  }
  state.counters["rows"] = kRows;
}

// Every row reaches the name-quality switches (the last test): the judgement runs 1,000,000 times.
void BM_SuperFilterQualitySwitches(benchmark::State& state) {
  names::SuperFilterOptions o;
  o.minScore = "0";
  o.quality = {true, true, true};
  runSuper(state, o);
}

void BM_NumerologyFilterDefaults(benchmark::State& state) {
  auto& b = benchDb();
  names::NumerologyFilter f{names::NumerologyFilterOptions{}};
  for (auto _ : state) {
    const auto listed = names::RunNumerologyFilter(*b.d, "张", f, CancelToken{}, [](int, const db::NameRecord& r) {
      benchmark::DoNotOptimize(r.name.data());
    });
    if (!listed) {
      state.SkipWithError(listed.error().c_str());
      break;
    }
    state.counters["listed"] = *listed;
  }
  state.counters["rows"] = kRows;
}

}  // namespace

BENCHMARK(BM_SuperFilterEveryRowPasses)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SuperFilterTypical)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HandScanTypical)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SuperFilterQualitySwitches)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NumerologyFilterDefaults)->Unit(benchmark::kMillisecond)->Iterations(3);
