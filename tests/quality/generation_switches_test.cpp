#include <gtest/gtest.h>

#include "generation/run.h"
#include "quality/name_quality.h"

using namespace navrelo;

// Generation skips names failing the switches that are on; with none on, runs are unchanged.
TEST(GenerationQuality, SwitchesSkipFailingNames) {
  generation::GenerationSettings s;
  s.surname = "张";
  s.boy = true;
  s.nameLength = 3;
  auto run = [&](const quality::QualitySwitches& q) {
    s.quality = q;
    generation::Random random(7);
    std::vector<std::string> names;
    generation::RunGeneration(s, generation::Mode::Classic, 400, CancelToken{},
                              [&](const generation::GeneratedRow& r) { names.push_back(r.record.name); }, nullptr,
                              random);
    return names;
  };
  const auto all = run({});
  const quality::QualitySwitches on{true, true, true};
  size_t failing = 0;
  for (const auto& n : all) failing += quality::Passes(quality::AssessName(n), on) ? 0 : 1;
  ASSERT_GT(failing, 0u);  // the unfiltered run has names the switches would drop
  const auto kept = run(on);
  ASSERT_FALSE(kept.empty());
  for (const auto& n : kept) EXPECT_TRUE(quality::Passes(quality::AssessName(n), on)) << n;
}
