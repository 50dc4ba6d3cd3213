// SPDX-License-Identifier: GPL-3.0-or-later
// First start (inflate the carried database and write it) and opening an existing data folder.
// Run from the build tree: bench/bench_first_start finds build/navrelo-data one level up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/data_directory.h"
#include "db/statements.h"

namespace fs = std::filesystem;
using namespace navrelo;

namespace {
fs::path scratch() {
  std::random_device rd;
  fs::path p = fs::temp_directory_path() / ("navrelo-bench-" + std::to_string(rd()));
  fs::create_directories(p);
  return p;
}
app::StartOptions options(const fs::path& root) {
  app::StartOptions o;
  o.dataRoot = root.string();
  o.env = [](const char*) { return std::optional<std::string>(); };
  return o;
}
}  // namespace

static void BM_FirstStart(benchmark::State& state) {
  fs::path root = scratch();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(root / "vaviza");
    state.ResumeTiming();
    auto a = app::openAppData(options(root));
    if (!a.ok()) state.SkipWithError(a.message.c_str());
  }
  fs::remove_all(root);
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_OpenExisting(benchmark::State& state) {
  fs::path root = scratch();
  { auto a = app::openAppData(options(root)); }
  for (auto _ : state) {
    auto a = app::openAppData(options(root));
    if (!a.ok()) state.SkipWithError(a.message.c_str());
    benchmark::DoNotOptimize(db::dictPage(*a.db, "张"));
  }
  fs::remove_all(root);
}
BENCHMARK(BM_OpenExisting)->Unit(benchmark::kMillisecond)->Iterations(20);

// A data folder holding 1,000,000 stored names, made once for the two benchmarks below.
static fs::path millionNamesRoot() {
  static const fs::path root = [] {
    fs::path r = scratch();
    auto a = app::openAppData(options(r));
    if (!a.ok()) return r;
    a.db->exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
        "INSERT INTO 生成名字(名字, 汉字拼音, 汉字五行, 五格, 评分, 模式, 姓氏) "
        "SELECT '张' || i, 'zhang', '火火木', '11-22-33-44-55', i % 100, '经典', '张' FROM n");
    return r;
  }();
  static const struct Cleanup {
    fs::path p;
    ~Cleanup() { fs::remove_all(p); }
  } cleanup{root};
  return root;
}

// The open every command pays: cheap schema checks only. Must stay within 100 ms.
static void BM_OpenMillionNames(benchmark::State& state) {
  const fs::path root = millionNamesRoot();
  for (auto _ : state) {
    auto a = app::openAppData(options(root));
    if (!a.ok() || a.pagesChecked) state.SkipWithError("open failed or checked every page");
  }
}
BENCHMARK(BM_OpenMillionNames)->Unit(benchmark::kMillisecond)->Iterations(20);

// After a session that did not close: the page check runs.
static void BM_OpenMillionNamesAfterACrash(benchmark::State& state) {
  const fs::path root = millionNamesRoot();
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(app::dataFolderUnder(root) / ".sessions" / "1-crashed");
    state.ResumeTiming();
    auto a = app::openAppData(options(root));
    if (!a.ok() || !a.pagesChecked) state.SkipWithError("the page check did not run");
  }
}
BENCHMARK(BM_OpenMillionNamesAfterACrash)->Unit(benchmark::kMillisecond)->Iterations(3);
