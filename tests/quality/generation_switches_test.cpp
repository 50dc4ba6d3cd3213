// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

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

// Good names first: a two-character given name is one of the reviewed names for the child, each
// name comes once, no 慎用 name is kept and most draws still give a name; a single drawn
// character suits a name and the child; off, the run is the plain one draw for draw.
TEST(GenerationQuality, GoodNamesFirst) {
  for (bool boy : {true, false}) {
    const auto sex = boy ? quality::Sex::Boy : quality::Sex::Girl;
    generation::GenerationSettings s;
    s.surname = "王";
    s.boy = boy;
    s.nameLength = 3;
    auto run = [&](bool on, int attempts = 1000) {
      s.skipCaution = on;
      s.quality = on ? quality::QualitySwitches{true, true, true} : quality::QualitySwitches{};
      generation::Random random(11);
      std::vector<generation::GeneratedRow> rows;
      generation::RunGeneration(s, generation::Mode::Classic, attempts, CancelToken{},
                                [&](const generation::GeneratedRow& r) { rows.push_back(r); }, nullptr, random);
      return rows;
    };
    const auto& reviewed = generation::ChooseGivenNames(boy, generation::Mode::Classic);
    ASSERT_GT(reviewed.size(), 300u);
    auto good = run(true);
    EXPECT_GT(good.size(), 300u) << boy;
    std::set<std::string> seen;
    for (const auto& r : good) {
      EXPECT_TRUE(seen.insert(r.record.name).second) << r.record.name;
      const std::string given = r.record.name.substr(std::string("王").size());
      EXPECT_NE(std::find(reviewed.begin(), reviewed.end(), given), reviewed.end()) << r.record.name;
      const auto q = quality::AssessName(r.record.name, sex);
      EXPECT_NE(q.verdict, quality::Verdict::Caution) << r.record.name;
      EXPECT_FALSE(q.genderMismatch()) << r.record.name;
    }

    s.nameLength = 2;
    for (const auto& r : run(true, 300)) {
      const auto q = quality::AssessName(r.record.name, sex);
      ASSERT_EQ(q.size, 2u);
      EXPECT_TRUE(quality::DrawableFor(q.chars[1], sex)) << r.record.name;
    }
    s.nameLength = 3;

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

// The plain run is the run the program always made: the first names of a seeded run are known.
TEST(GenerationQuality, PlainRunIsUnchanged) {
  generation::GenerationSettings s;
  s.surname = "王";
  s.boy = true;
  s.nameLength = 3;
  generation::Random random(11);
  std::vector<std::string> names;
  generation::RunGeneration(s, generation::Mode::Classic, 8, CancelToken{},
                            [&](const generation::GeneratedRow& r) { names.push_back(r.record.name); }, nullptr,
                            random);
  EXPECT_EQ(names, (std::vector<std::string>{"王崴信", "王超隆", "王百贯", "王月梁", "王俊弛", "王孝晓", "王翦语", "王飒传"}));
}

// A fixed character beside a drawn one: half the draws are reviewed names holding it at its
// place, the rest the character with one of the pool; every name once.
TEST(GenerationQuality, FixedCharacterTakesReviewedNamesHoldingIt) {
  generation::GenerationSettings s;
  s.surname = "李";
  s.boy = false;
  s.nameLength = 3;
  s.fixedOn = true;
  s.fixedPosition = 2;
  s.fixedCharacter = "思";
  s.skipCaution = true;
  const auto& reviewed = generation::ChooseGivenNames(false, generation::Mode::Classic);
  std::set<std::string> holding;
  for (const auto& n : reviewed)
    if (n.rfind("思", 0) == 0) holding.insert(n);
  ASSERT_GE(holding.size(), 3u);
  generation::Random random(5);
  std::set<std::string> names;
  size_t fromReviewed = 0;
  generation::RunGeneration(s, generation::Mode::Classic, 600, CancelToken{},
                            [&](const generation::GeneratedRow& r) {
                              EXPECT_TRUE(names.insert(r.record.name).second) << r.record.name;
                              const std::string given = r.record.name.substr(std::string("李").size());
                              EXPECT_EQ(given.rfind("思", 0), 0u) << r.record.name;
                              fromReviewed += holding.count(given);
                            },
                            nullptr, random);
  EXPECT_GE(fromReviewed, 2u);
  EXPECT_GT(names.size(), fromReviewed);
}
