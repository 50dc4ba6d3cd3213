// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "numerology/char_lookup.h"
#include "numerology/characters.h"
#include "numerology/grids.h"
#include "text/gbk.h"

using namespace navrelo::numerology;

TEST(KangxiStrokeCount, NamingConventionRows) {
  // Members of the stroke groups used for naming: full radical forms (氵 4, 王 5, 阝 8 / 7,
  // 辶 7, 扌 4, 月 as 肉 6, 艹 6), traditional forms, numerals by their strokes, and the
  // characters counted under a second traditional form (卜 蔔, 干 乾, 台 檯, 须 鬚).
  const std::pair<int, const char*> groups[] = {
      {1, "一乙"},
      {2, "二丁乃入了人刀刁力匕又七八九十"},
      {3, "丈上下久夕乞刃千口土士大女子于小山川"},
      {4, "王五六"},
      {5, "四"},
      {6, "宇"},
      {7, "江李成余"},
      {10, "玲花马馬"},
      {11, "海浩张國国英干范"},
      {12, "杰云草迪"},
      {15, "刘万逸"},
      {16, "陈陳达都"},
      {17, "阳远卜"},
      {18, "丰虫台举"},
      {19, "郑邓选扩"},
      {20, "耀"},
      {22, "须"},
      {24, "鑫脏"},
      {33, "麤"},
  };
  for (const auto& [n, chars] : groups)
    for (const auto& c : SplitNameCharacters(chars)) EXPECT_EQ(KangxiStrokeCount(c), n) << c;
  EXPECT_EQ(KangxiStrokeCount("A"), 0);
  EXPECT_EQ(KangxiStrokeCount(""), 0);
  EXPECT_EQ(KangxiStrokeCount("\xff"), 0);
}

TEST(KangxiStrokeCount, NeverBelowTraditionalWrittenStrokes) {
  // The dictionary's residual undercounts some components (紫 is filed as 糸 + 5 though 此 has
  // 6 strokes); the naming count is at least the written count of the traditional form.
  const std::pair<const char*, int> cases[] = {
      {"紫", 12}, {"政", 9},  {"露", 21}, {"兴", 16}, {"興", 16}, {"求", 7},
      {"泰", 10}, {"致", 10}, {"斌", 12}, {"毓", 14}, {"龟", 16}, {"龜", 16}};
  for (const auto& [c, n] : cases) EXPECT_EQ(KangxiStrokeCount(c), n) << c;
  // Every GB2312 character but those the exceptions file fixes on purpose.
  std::set<std::string> exceptions;
  const auto root = std::filesystem::path(NAVRELO_TEST_DATA).parent_path().parent_path();
  std::ifstream in(root / "data" / "kangxi_exceptions.tsv");
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') exceptions.insert(line.substr(0, line.find('\t')));
  ASSERT_TRUE(exceptions.count("龟"));
  for (int hi = 0xB0; hi <= 0xF7; ++hi)
    for (int lo = 0xA1; lo <= 0xFE; ++lo) {
      const char gb[] = {static_cast<char>(hi), static_cast<char>(lo)};
      const std::string c = navrelo::text::gbkToUtf8(std::string_view(gb, 2));
      if (exceptions.count(c) || KangxiStrokeCount(c) == 0) continue;
      EXPECT_GE(KangxiStrokeCount(c), PlainStrokeCount(TraditionalForm(c))) << c;
    }
}

TEST(PlainStrokeCount, FirstCharacterAsWritten) {
  const std::pair<const char*, int> cases[] = {{"张", 7}, {"張", 11}, {"馬", 10}, {"說", 14},
                                               {"國", 11}, {"陳", 10}, {"鑫", 24}, {"麤", 33},
                                               {"张三", 7}, {"A张", 0}, {"", 0}, {"😀", 0}};
  for (const auto& [t, n] : cases) EXPECT_EQ(PlainStrokeCount(t), n) << t;
}

TEST(PinyinOf, FirstReadingAndSpacing) {
  EXPECT_EQ(PinyinOf("张三", true), "zhāng sān ");
  EXPECT_EQ(PinyinOf("张三", false), "zhāngsān");
  const std::pair<const char*, const char*> single[] = {
      {"张", "zhāng"}, {"中", "zhōng"}, {"长", "cháng"}, {"乐", "lè"}, {"王", "wáng"},
      {"单", "dān"},   {"子", "zǐ"},    {"卜", "bǔ"}};
  for (const auto& [c, r] : single) EXPECT_EQ(PinyinOf(c, false), r) << c;
  EXPECT_EQ(PinyinOf("", true), "");
  // Characters outside the main tables read without tone marks (U+3400 qiū, U+20000 hē).
  EXPECT_EQ(PinyinOf("\u3400", false), "qiu");
  EXPECT_EQ(PinyinOf("张\U00020000", true), "zhāng he ");
  EXPECT_EQ(PinyinOf("ABC", true), "");
}

TEST(PinyinOf, FullNamesUseSurnameReadings) {
  const std::pair<const char*, const char*> cases[] = {
      {"单雄信", "shàn xióng xìn "}, {"区华", "ōu huá "},   {"曾子", "zēng zǐ "},
      {"解放", "xiè fàng "},         {"乐毅", "yuè yì "},   {"尉迟恭", "yù chí gōng "},
      {"单于天", "chán yú tiān "},   {"欧阳修", "ōu yáng xiū "}, {"朴树", "piáo shù "},
      {"查理", "zhā lǐ "},           {"盖伦", "gě lún "},   {"缪斯", "miào sī "},
      {"覃思", "qín sī "},           {"仇英", "qiú yīng "}, {"长孙无忌", "zhǎng sūn wú jì "}};
  for (const auto& [n, r] : cases) EXPECT_EQ(PinyinOf(n, true), r) << n;
  EXPECT_EQ(PinyinOf("尉迟恭", false), "yùchígōng");
}

TEST(ReadingsOf, MostCommonFirstAllListed) {
  auto r = ReadingsOf("中");
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[0], "zhōng");
  EXPECT_NE(std::find(r.begin(), r.end(), "zhòng"), r.end());
  EXPECT_TRUE(ReadingsOf("A").empty());
}

TEST(ElementOfCharacter, TellingMembers) {
  const std::pair<const char*, const char*> groups[] = {
      {"水", "江海浩涵淼子马明云文"}, {"木", "林森杰国梓欣"}, {"火", "玲张陈刘李郑焱章自丰"},
      {"土", "王一阳宇轩怡垚"},       {"金", "鑫金"}};
  for (const auto& [el, chars] : groups)
    for (const auto& c : SplitNameCharacters(chars)) EXPECT_EQ(ElementOfCharacter(c), el) << c;
  EXPECT_EQ(ElementOfCharacter("張"), "火");
  EXPECT_EQ(ElementOfCharacter("軒"), "土");
  EXPECT_EQ(ElementOfCharacter("A"), "");
  EXPECT_EQ(ElementOfCharacter(""), "");
}

TEST(TraditionalForm, CharacterForCharacter) {
  EXPECT_EQ(TraditionalForm("马说陈杰云国鑫"), "馬說陳傑雲國鑫");
  EXPECT_EQ(TraditionalForm("A张 B"), "A張 B");
  EXPECT_EQ(TraditionalForm(""), "");
}

TEST(ElementOfNumber, LastDigitRule) {
  const std::pair<int, const char*> cases[] = {{1, "木"},  {2, "木"},  {3, "火"},  {5, "土"},
                                               {7, "金"},  {9, "水"},  {10, "水"}, {11, "木"},
                                               {20, "水"}, {37, "金"}, {0, ""},    {-3, ""}};
  for (const auto& [n, e] : cases) EXPECT_EQ(ElementOfNumber(n), e) << n;
}

TEST(NameTexts, PerCharacterJoinedByDash) {
  EXPECT_EQ(KangxiStrokesOfName("张三丰"), "11-3-18");
  EXPECT_EQ(StrokesOfName("张三丰"), "7-3-4");
  EXPECT_EQ(ElementsOfName("张子涵"), "火-水-水");
  EXPECT_EQ(ElementsOfName("张三丰"), "火-金-火");
  EXPECT_EQ(ElementsOfName(""), "");
  EXPECT_EQ(StrokesOfName(""), "");
  const auto parts = SplitNameCharacters("A张B");
  EXPECT_EQ(parts, (std::vector<std::string>{"A", "张", "B"}));
  EXPECT_TRUE(SplitNameCharacters("   ").empty());
}

TEST(Coverage, PoolCharactersHaveAllFacts) {
  // A sample of the rarer pool characters (outside GB2312) next to common ones.
  for (const auto& c : SplitNameCharacters("旲昮晸琒琩琸瑎璥珹玹喆弢炅暠珺婷")) {
    EXPECT_GT(KangxiStrokeCount(c), 0) << c;
    EXPECT_GT(PlainStrokeCount(c), 0) << c;
    EXPECT_FALSE(PinyinOf(c, false).empty()) << c;
    EXPECT_FALSE(ElementOfCharacter(c).empty()) << c;
  }
}

TEST(Surnames, CompoundGuess) {
  EXPECT_TRUE(IsCompoundSurname("欧阳"));
  EXPECT_TRUE(IsCompoundSurname("尉迟"));
  EXPECT_FALSE(IsCompoundSurname("张三"));
  EXPECT_FALSE(IsCompoundSurname("单"));
  EXPECT_EQ(GuessSurname("欧阳修"), "欧阳");
  EXPECT_EQ(GuessSurname("诸葛亮"), "诸葛");
  EXPECT_EQ(GuessSurname("张三丰"), "张");
  EXPECT_EQ(GuessSurname(" 司马 光"), "司马");
  EXPECT_EQ(GuessSurname(""), "");
}

// Syllable ids run from 1 to one below kSyllableCount, which counts the empty [0] too: the
// quality check's sound table once read one entry past the end.
TEST(SyllableOf, IdsEndOneBelowTheCount) {
  EXPECT_EQ(detail::syllableOf(0), nullptr);
  ASSERT_NE(detail::syllableOf(1), nullptr);
  EXPECT_STREQ(detail::syllableOf(1)->text, "a");
  const gen::Syllable* last = detail::syllableOf(gen::kSyllableCount - 1);
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->text, "zuo");
  EXPECT_EQ(detail::syllableOf(gen::kSyllableCount), nullptr);
  // Every reading a character or a surname carries names a syllable of the table.
  for (uint32_t i = 0; i < gen::kRowCount; ++i)
    if (gen::kRows[i].syllable) EXPECT_NE(detail::syllableOf(gen::kRows[i].syllable), nullptr) << i;
  for (uint32_t i = 0; i < gen::kSurnameCount; ++i)
    for (uint16_t id : gen::kSurnames[i].syllable)
      if (id) EXPECT_NE(detail::syllableOf(id), nullptr) << gen::kSurnames[i].surname;
}
