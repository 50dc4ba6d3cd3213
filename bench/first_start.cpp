// First start (inflate the carried database and write it) and opening an existing data folder.
// Run from the build tree: bench/bench_first_start finds build/navrelo-data one level up.
#include <benchmark/benchmark.h>

#include <filesystem>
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
