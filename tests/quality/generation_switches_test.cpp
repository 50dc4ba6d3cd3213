// SPDX-License-Identifier: GPL-3.0-or-later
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

// Good names first: only characters that suit a name and the child are drawn, no 慎用 name is
// kept, and still most attempts give a name; off, the run is the plain one draw for draw.
TEST(GenerationQuality, GoodNamesFirst) {
  for (bool boy : {true, false}) {
    generation::GenerationSettings s;
    s.surname = "王";
    s.boy = boy;
    s.nameLength = 3;
    auto run = [&](bool on) {
      s.skipCaution = on;
      s.quality = on ? quality::QualitySwitches{true, true, true} : quality::QualitySwitches{};
      generation::Random random(11);
      std::vector<generation::GeneratedRow> rows;
      generation::RunGeneration(s, generation::Mode::Classic, 1000, CancelToken{},
                                [&](const generation::GeneratedRow& r) { rows.push_back(r); }, nullptr, random);
      return rows;
    };
    const auto plain = run(false);
    generation::Random again(11);
    s.skipCaution = false;
    s.quality = {};
    size_t i = 0;
    generation::RunGeneration(s, generation::Mode::Classic, 1000, CancelToken{},
                              [&](const generation::GeneratedRow& r) {
                                ASSERT_LT(i, plain.size());
                                EXPECT_EQ(r.record.name, plain[i++].record.name);
                              },
                              nullptr, again);
    const auto sex = boy ? quality::Sex::Boy : quality::Sex::Girl;
    auto good = run(true);
    EXPECT_GT(good.size(), 300u) << boy;
    for (const auto& r : good) {
      const auto q = quality::AssessName(r.record.name, sex);
      EXPECT_NE(q.verdict, quality::Verdict::Caution) << r.record.name;
      EXPECT_FALSE(q.genderMismatch()) << r.record.name;
      for (size_t k = 1; k < q.size; ++k) EXPECT_TRUE(quality::DrawableFor(q.chars[k], sex)) << r.record.name;
    }
    generation::OrderGoodFirst(good, sex);
    for (size_t k = 0; k < good.size(); ++k) {
      EXPECT_EQ(good[k].number, static_cast<int>(k + 1));
      if (k == 0) continue;
      const auto a = quality::AssessName(good[k - 1].record.name, sex).verdict;
      const auto b = quality::AssessName(good[k].record.name, sex).verdict;
      EXPECT_LE(static_cast<int>(a), static_cast<int>(b));
      if (a == b) EXPECT_GE(good[k - 1].record.score, good[k].record.score);
    }
  }
}
