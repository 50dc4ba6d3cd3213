// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "numerology/characters.h"
#include "numerology/full_name.h"
#include "numerology/grids.h"
#include "numerology/name_texts.h"

using namespace navrelo::numerology;

// The decoded name gives the same texts as the text itself, whatever the text holds.
TEST(FullName, ReadsLikeTheTextItCameFrom) {
  // The cases cover padding spaces, a surname written with a space, a letter, a stray byte, an
  // empty text and a surname outside the Basic Multilingual Plane. Each function must give the
  // same result from FullName as from the raw text and surname.
  const std::pair<const char*, const char*> cases[] = {
      {"张三丰", "张"}, {" 张 三\xe3\x80\x80丰 ", "张"}, {"欧阳一一", "欧 阳"}, {"张A", "张"},
      {"张\xff三", "张"}, {"", ""},          {"𠀀鑫", "𠀀"}};
  for (const auto& [text, surname] : cases) {
    const FullName name(text, surname);
    const auto fromName = NameRecordOf(name, surname);
    const auto fromText = NameRecordOf(text, surname);
    EXPECT_EQ(fromName.name, fromText.name) << text;
    EXPECT_EQ(PinyinOf(name, true), PinyinOf(fromText.name, true)) << text;
    EXPECT_EQ(ElementsOfName(name), ElementsOfName(std::string_view(text))) << text;
    EXPECT_EQ(ComputeFiveGrids(name).text(), ComputeFiveGrids(text, surname).text()) << text;
    EXPECT_EQ(ScoreName(name), ScoreName(text, surname)) << text;
  }
}

TEST(FullName, SurnameLengthAndLongTexts) {
  // Spaces in the surname are ignored, so " 欧 阳 " counts as two characters.
  EXPECT_EQ(FullName("欧阳子涵", " 欧 阳 ").surnameLength(), 2u);
  EXPECT_TRUE(FullName("欧阳子涵", "欧阳").compoundSurname());
  EXPECT_FALSE(FullName("张子涵", "张").compoundSurname());
  // Past the inline capacity every character is still there, in order.
  const FullName longer("一二三四五六七八九十", "一");
  ASSERT_EQ(longer.size(), 10u);
  EXPECT_EQ(longer.text(), "一二三四五六七八九十");
  EXPECT_EQ(KangxiStrokesOfName(longer), KangxiStrokesOfName(std::string_view("一二三四五六七八九十")));
  const FullName copy = longer;
  EXPECT_EQ(copy.text(), longer.text());
}
