// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "generation/candidate.h"
#include "generation/pools.h"
#include "numerology/characters.h"
#include "numerology/grids.h"
#include "text/utf8.h"

using namespace navrelo;
using namespace navrelo::generation;

namespace {

// This is a plain linear scan of the pool's characters in their stored order.
bool InPool(const Pool& pool, const std::string& ch) {
  for (const auto& c : pool.characters)
    if (c == ch) return true;
  return false;
}

// Searches surname + pool characters for a two-character given name meeting `want`.
template <class F>
std::string FindName(const std::string& surname, const Pool& pool, F want) {
  // Every ordered pair is tried, a == b included, in pool order. The first name that `want`
  // accepts is returned, or an empty string when none does.
  for (const auto& a : pool.characters)
    for (const auto& b : pool.characters) {
      std::string n = surname + a + b;
      if (want(n)) return n;
    }
  return "";
}

}  // namespace

TEST(Pools, SizesAndOrderAreTheCarriedOnes) {
  struct Case {
    PoolId id;
    size_t size;
    const char* first;
    const char* last;
  } cases[] = {{PoolId::Boy, 540, "耀", "秀"},
               {PoolId::Girl, 431, "爱", "俪"},
               {PoolId::CelebrityBoy, 318, "耀", "秀"},
               {PoolId::CelebrityGirl, 260, "思", "丹"}};
  for (const auto& c : cases) {
    const Pool& p = GetPool(c.id);
    EXPECT_EQ(p.characters.size(), c.size);
    EXPECT_EQ(p.characters.front(), c.first);
    EXPECT_EQ(p.characters.back(), c.last);
    // A set of the same size as the vector proves that no character appears twice in the pool.
    EXPECT_EQ(std::set<std::string>(p.characters.begin(), p.characters.end()).size(), c.size);
  }
  // Classic and HighScore take the pool of the gender, while Celebrity switches to the celebrity
  // pool of that gender.
  EXPECT_EQ(ChoosePool(true, Mode::Classic).id, PoolId::Boy);
  EXPECT_EQ(ChoosePool(false, Mode::HighScore).id, PoolId::Girl);
  EXPECT_EQ(ChoosePool(true, Mode::Celebrity).id, PoolId::CelebrityBoy);
  EXPECT_EQ(ChoosePool(false, Mode::Celebrity).id, PoolId::CelebrityGirl);
}

TEST(Pools, ModeFacts) {
  EXPECT_EQ(InfoOf(Mode::Classic).word, "经典");
  EXPECT_EQ(InfoOf(Mode::Classic).plannedAttempts, 5000);
  EXPECT_EQ(InfoOf(Mode::HighScore).plannedAttempts, 2000);
  EXPECT_EQ(InfoOf(Mode::HighScore).lines[0], "软件一次生成500个名字，可随时点停止");
  EXPECT_EQ(InfoOf(Mode::Celebrity).word, "明星");
  EXPECT_EQ(InfoOf(Mode::Celebrity).lines[1], "自动使用明星字库来取名");
  EXPECT_EQ(InfoOf(Mode::Celebrity).lines[2], "");
}

TEST(Pools, FirstAndLastCharactersComeHalfAsOften) {
  const Pool& pool = GetPool(PoolId::CelebrityGirl);  // N = 260
  const int n = static_cast<int>(pool.characters.size());
  Random random(12345);
  // With n = 260 this gives 518 × 1000 = 518000 draws. The two end characters have weight 1 and
  // the 258 inner ones weight 2, a total weight of 518.
  const int draws = (2 * n - 2) * 1000;  // 1000 expected for the ends, 2000 for the others
  std::map<std::string, int> count;
  for (int i = 0; i < draws; ++i) ++count[PickPoolCharacter(pool, random)];
  // Every one of the 260 characters must come up at least once.
  EXPECT_EQ(static_cast<int>(count.size()), n);
  EXPECT_NEAR(count[pool.characters.front()], 1000, 150);
  EXPECT_NEAR(count[pool.characters.back()], 1000, 150);
  // The inner samples are indices 1, 130 and 258. The last of these is next to the end character,
  // so it checks that only the very ends are halved.
  for (int i : {1, n / 2, n - 2}) EXPECT_NEAR(count[pool.characters[static_cast<size_t>(i)]], 2000, 220);
}

TEST(Pools, SameSeedSameDraws) {
  const Pool& pool = GetPool(PoolId::Boy);
  Random a(7), b(7);
  // Equal seeds must give the same sequence of draws, which makes seeded runs repeatable.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(PickPoolCharacter(pool, a), PickPoolCharacter(pool, b));
}

// Every row of the layout table: 'S' surname, 'R' drawn, 'F' fixed, or the setting error.
TEST(BuildCandidateName, LayoutTable) {
  struct Case {
    int length;
    int pos;  // 0: no fixed character
    bool compound;
    const char* layout;  // given part; "E1".."E3" for a setting error
  } cases[] = {
      {2, 0, false, "R"},    {2, 0, true, "R"},     {2, 2, false, "F"},    {2, 2, true, "F"},
      {2, 3, false, "E1"},   {2, 4, true, "E1"},    {3, 0, false, "RR"},   {3, 0, true, "R"},
      {3, 2, false, "FR"},   {3, 2, true, "E2"},    {3, 3, false, "RF"},   {3, 4, false, "RF"},
      {3, 3, true, "F"},     {3, 4, true, "F"},     {4, 0, false, "RRR"},  {4, 0, true, "RR"},
      {4, 2, false, "FRR"},  {4, 2, true, "E3"},    {4, 3, false, "RFR"},  {4, 3, true, "FR"},
      {4, 4, false, "RRF"},  {4, 4, true, "RF"},
  };
  const Pool& pool = GetPool(PoolId::Girl);
  Random random(99);
  for (const auto& c : cases) {
    GenerationSettings s;
    s.surname = c.compound ? "欧阳" : "张";
    s.nameLength = c.length;
    s.fixedOn = c.pos != 0;
    s.fixedPosition = c.pos;
    s.fixedCharacter = "玉";
    SCOPED_TRACE(std::to_string(c.length) + "/" + std::to_string(c.pos) + "/" + c.layout);
    // Drawn characters are random, so each layout is checked 20 times with the same generator
    // continuing.
    for (int rep = 0; rep < 20; ++rep) {
      BuiltName b = BuildCandidateName(s, pool, random);
      const std::string layout = c.layout;
      // On a setting error no character is drawn. The name is the surname alone, and the error
      // text is the message followed by the fixed character.
      if (layout[0] == 'E') {
        std::string_view msg = layout == "E1" ? kFixedPlaceBeyondTwoCharacters : layout == "E2" ? kFixedSecondInThreeCharacterCompound : kFixedSecondInFourCharacterCompound;
        EXPECT_EQ(b.settingError, std::string(msg) + "玉");
        EXPECT_EQ(b.name, s.surname);
        continue;
      }
      EXPECT_EQ(b.settingError, "");
      ASSERT_TRUE(b.name.starts_with(s.surname));
      // The surname's bytes are removed before splitting, so `given` holds only the given-name
      // characters that the layout describes.
      auto given = text::splitChars(b.name.substr(s.surname.size()));
      ASSERT_EQ(given.size(), layout.size());
      for (size_t i = 0; i < layout.size(); ++i) {
        if (layout[i] == 'F') EXPECT_EQ(given[i], "玉");
        else EXPECT_TRUE(InPool(pool, given[i])) << given[i];
      }
    }
  }
}

TEST(BuildCandidateName, SpacesAreRemovedAndCharactersMayRepeat) {
  GenerationSettings s;
  s.surname = "张";
  s.nameLength = 3;
  const Pool& pool = GetPool(PoolId::Girl);
  Random random(3);
  bool doubled = false;
  // The test draws up to 5000 three-character names until the two given characters are equal. This
  // shows that repeats are not filtered out.
  for (int i = 0; i < 5000 && !doubled; ++i) {
    auto g = text::splitChars(BuildCandidateName(s, pool, random).name);
    ASSERT_EQ(g.size(), 3u);
    doubled = g[1] == g[2];
  }
  EXPECT_TRUE(doubled);
  // The blank in the surname is dropped. With a length of two, the fixed character fills the only
  // given place.
  s.surname = "张 ";
  s.nameLength = 2;
  s.fixedOn = true;
  s.fixedCharacter = "玉";
  EXPECT_EQ(BuildCandidateName(s, pool, random).name, "张玉");
}

TEST(EvaluateCandidate, Thresholds) {
  // Classic and Celebrity use threshold 0 whatever the settings, so even empty settings are
  // accepted here.
  EXPECT_EQ(ScoreThreshold(Mode::Classic, {}), 0);
  EXPECT_EQ(ScoreThreshold(Mode::Celebrity, {}), 0);
  GenerationSettings s;
  s.surname = "张";
  s.nameLength = 3;
  // HighScore needs a score above 89 for an unfixed three-character name. A fixed character, or a
  // two-character name, lowers this to 80.
  EXPECT_EQ(ScoreThreshold(Mode::HighScore, s), 89);
  s.fixedOn = true;
  EXPECT_EQ(ScoreThreshold(Mode::HighScore, s), 80);
  s.fixedOn = false;
  s.nameLength = 2;
  EXPECT_EQ(ScoreThreshold(Mode::HighScore, s), 80);
  // A score of 0 is not above the classic threshold: the surname alone left by a setting
  // error scores 0 and is rejected in every mode.
  ASSERT_EQ(numerology::ScoreName("张", "张"), 0);
  // Here `s` is two characters long and unfixed, yet the surname alone, scoring 0, fails even the
  // threshold of 0. Acceptance therefore means score > threshold, not ≥.
  for (Mode m : {Mode::Classic, Mode::Celebrity, Mode::HighScore}) EXPECT_FALSE(EvaluateCandidate("张", s, m));

  // Real names at the edges: 90 accepted and 89 rejected for 三字; 80 rejected for 二字 (no
  // two-character name scores 81, 82 is the next) and with a fixed character 81 accepted.
  const Pool& pool = GetPool(PoolId::Boy);
  struct Case {
    int length;
    bool fixed;
    int score;
    bool accepted;
  } cases[] = {{3, false, 90, true}, {3, false, 89, false}, {2, false, 82, true},
               {2, false, 80, false}, {3, true, 81, true},   {3, true, 80, false}};
  for (const auto& c : cases) {
    s.nameLength = c.length;
    s.fixedOn = c.fixed;
    std::string name;
    if (c.length == 3) {
      s.surname = "张";
      // The test searches 张 + pool pair names for one whose score is exactly the case's score.
      name = FindName("张", pool, [&](const std::string& n) { return numerology::ScoreName(n, "张") == c.score; });
    } else {
      // Two-character names under 张 never score 80 or 81: look under other surnames.
      for (const auto& sur : pool.characters)
        for (const auto& a : pool.characters)
          if (name.empty() && numerology::ScoreName(sur + a, sur) == c.score) {
            name = sur + a;
            s.surname = sur;
          }
    }
    // This is a non-fatal failure, so the remaining cases still run when one score has no name.
    if (name.empty()) {
      ADD_FAILURE() << "no name scoring " << c.score;
      continue;
    }
    EXPECT_EQ(EvaluateCandidate(name, s, Mode::HighScore).has_value(), c.accepted) << name;
    // Any name found for a positive score passes Classic, since Classic's threshold is 0.
    EXPECT_TRUE(EvaluateCandidate(name, s, Mode::Classic).has_value()) << name;
  }
}

TEST(EvaluateCandidate, TickedElementsInOrder) {
  GenerationSettings s;
  s.surname = "张";
  const Pool& pool = GetPool(PoolId::Boy);
  // A name with 水 but without 金 among its elements.
  std::string name = FindName("张", pool, [](const std::string& n) {
    std::string e = numerology::ElementsOfName(n);
    return e.find("水") != std::string::npos && e.find("金") == std::string::npos &&
           numerology::ScoreName(n, "张") > 0;
  });
  ASSERT_FALSE(name.empty());
  EXPECT_TRUE(EvaluateCandidate(name, s, Mode::Classic).has_value());  // nothing ticked
  s.elements = {true, false, true, false, false};                      // 金 and 水
  // With 金 ticked and absent from the name, the name is rejected. Each ticked element must appear
  // among the name's elements.
  EXPECT_FALSE(EvaluateCandidate(name, s, Mode::Classic).has_value());
  s.elements = {false, false, true, false, false};  // 水 only
  EXPECT_TRUE(EvaluateCandidate(name, s, Mode::Classic).has_value());
}

TEST(EvaluateCandidate, RecordTexts) {
  GenerationSettings s;
  s.surname = "张";
  auto rec = EvaluateCandidate("张三丰", s, Mode::HighScore);
  const int score = numerology::ScoreName("张三丰", "张");
  // With these settings HighScore accepts 张三丰 exactly when its score is above 89. The Classic
  // record below is built regardless.
  ASSERT_EQ(rec.has_value(), score > 89);
  auto r = EvaluateCandidate("张三丰", s, Mode::Classic);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->name, "张三丰");
  EXPECT_EQ(r->pinyin, numerology::PinyinOf("张三丰", true));
  EXPECT_EQ(r->elements, numerology::ElementsOfName("张三丰"));
  // Both stroke texts join the per-character counts with '-'.
  EXPECT_EQ(r->strokes, "7-3-4");
  EXPECT_EQ(r->kangxi, "11-3-18");
  EXPECT_EQ(r->grids, numerology::ComputeFiveGrids("张三丰", "张").text());
  EXPECT_EQ(r->score, score);
  EXPECT_EQ(r->mode, "经典");
  EXPECT_EQ(r->surname, "张");
}

TEST(GenerationSettings, FromProfile) {
  profile::BabyProfile p;
  p.surname = "欧 阳";
  p.gender = "女";
  p.nameLength = "四字";
  p.customChar = true;
  p.fixedPosition = "3";
  p.fixedChar = " 玉";
  p.elements = {true, false, false, false, true};
  // The surname and fixed character lose their blanks, 女 becomes boy = false, 四字 becomes 4, and
  // the text "3" becomes position 3.
  GenerationSettings s = SettingsFromProfile(p);
  EXPECT_EQ(s.surname, "欧阳");
  EXPECT_FALSE(s.boy);
  EXPECT_EQ(s.nameLength, 4);
  EXPECT_TRUE(s.fixedOn);
  EXPECT_EQ(s.fixedPosition, 3);
  EXPECT_EQ(s.fixedCharacter, "玉");
  EXPECT_EQ(s.elements, p.elements);
}
