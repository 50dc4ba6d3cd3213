// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "domain/luck.h"
#include "domain/mode.h"
#include "numerology/grids.h"

using namespace navrelo::domain;

// The five lists cover 1–81; a number on two lists takes the class of the later one in the
// test order, and that class is what the score reads.
TEST(LuckClasses, EveryNumberHasTheClassOfItsLastList) {
  std::set<int> listed;
  for (LuckClass c : kLuckClasses)
    for (int n : luckList(c)) listed.insert(n);
  EXPECT_EQ(listed.size(), 81u);
  EXPECT_EQ(*listed.begin(), 1);
  EXPECT_EQ(*listed.rbegin(), 81);
  for (int n = 1; n <= 81; ++n) {
    LuckClass last = LuckClass::None;
    for (LuckClass c : kLuckTestOrder)
      for (int m : luckList(c))
        if (m == n) last = c;
    EXPECT_EQ(luckOf(n), last) << n;
    EXPECT_EQ(navrelo::numerology::ClassifyNumber(n), text(last)) << n;
  }
  EXPECT_EQ(luckOf(0), LuckClass::None);
  EXPECT_EQ(luckOf(82), LuckClass::None);
}

TEST(ModeWords, WordLabelRadioAndEnglishNameTheSameMode) {
  for (const NameModeRow& w : kNameModes) {
    EXPECT_EQ(nameModeFromText(w.word), w.mode) << w.word;
    EXPECT_EQ(nameModeFromText(w.label), w.mode) << w.label;
    EXPECT_EQ(nameModeFromText(w.english[0]), w.mode) << w.english[0];
    EXPECT_EQ(nameModeFromRadio(w.radio), w.mode) << w.radio;
    EXPECT_EQ(modeRow(w.mode).word, w.word);
  }
  EXPECT_EQ(nameModeFromText("high-score"), NameMode::HighScore);
  for (const char* other : {"", "英文", "单选框经典模式", "Classic"}) EXPECT_FALSE(nameModeFromText(other)) << other;
  EXPECT_FALSE(nameModeFromRadio("经典"));
}
