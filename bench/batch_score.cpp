// Scoring 10,000 names: one `navrelo score - --json` process reading them from stdin, beside the
// same 10,000 answers made in one process by a loop, over the command line (cli::run per name,
// which parses each command line anew) and over the core alone (the checks, the scoring and the
// same JSON, no parsing): the batch should cost at most 1.5 times the core loop.
//   build/bench/bench_batch_score
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/names_common.h"
#include "cli/registry.h"
#include "numerology/grids.h"
#include "text/json.h"

namespace {

// 10,000 different three-character names: ten surnames, a thousand given-name pairs.
const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    const char* const surnames[] = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴"};
    const char* const given[] = {"子", "涵", "梓", "萱", "浩", "宇", "欣", "怡", "俊", "杰", "思", "远", "雨", "泽", "佳",
                                 "琪", "嘉", "明", "若", "晨", "一", "诺", "文", "博", "可", "馨", "天", "佑", "书",
                                 "瑶", "昊", "然"};
    std::vector<std::string> out;
    for (const char* s : surnames)
      for (int i = 0; i < 1000; ++i) out.push_back(std::string(s) + given[i % 32] + given[(i / 32) % 32]);
    return out;
  }();
  return names;
}

std::filesystem::path Program() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "navrelo";
}

void BM_ScoreLoopInOneProcess(benchmark::State& state) {
  std::ostringstream out, err;
  for (auto _ : state) {
    for (const std::string& name : Names()) {
      out.str({});
      err.str({});
      if (navrelo::cli::run({"score", name, "--json"}, out, err) != 0) state.SkipWithError("a name failed");
    }
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Names().size()));
}
BENCHMARK(BM_ScoreLoopInOneProcess)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What one answer of the batch does, without the command line around it.
void BM_ScoreLoopOverTheCore(benchmark::State& state) {
  namespace nu = navrelo::numerology;
  size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& name : Names()) {
      const std::string surname = nu::GuessSurname(name);
      if (!navrelo::cli::names_cli::nameProblem(name, surname).empty()) state.SkipWithError("a name failed");
      const nu::FiveGrids g = nu::ComputeFiveGrids(name, surname);
      const std::string key = nu::ThreeTalentKey(g);
      const int grids[] = {g.tian, g.ren, g.di, g.wai, g.zong};
      const char* const keys[] = {"heaven", "person", "earth", "outer", "total"};
      navrelo::text::Json gj = navrelo::text::Json::object(), cj = navrelo::text::Json::object();
      for (int i = 0; i < 5; ++i) {
        gj.set(keys[i], grids[i]);
        cj.set(keys[i], nu::ClassifyNumber(grids[i]));
      }
      bytes += navrelo::text::Json::object()
                   .set("ok", true)
                   .set("name", name)
                   .set("surname", surname)
                   .set("grids", gj)
                   .set("classes", cj)
                   .set("threeTalents", key)
                   .set("threeTalentsVerdict", nu::ThreeTalentVerdict(key))
                   .set("score", nu::ScoreGrids(g))
                   .dump()
                   .size();
    }
  }
  benchmark::DoNotOptimize(bytes);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Names().size()));
}
BENCHMARK(BM_ScoreLoopOverTheCore)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ScoreFromStdin(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / ("navrelo-bench-names-" + std::to_string(getpid()));
  {
    std::ofstream f(file);
    for (const std::string& name : Names()) f << name << "\n";
  }
  const std::string command = "'" + Program().string() + "' score - --json < '" + file.string() + "' > /dev/null";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("navrelo score - failed");
  std::filesystem::remove(file);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Names().size()));
}
BENCHMARK(BM_ScoreFromStdin)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
