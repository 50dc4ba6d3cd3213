// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "text/gbk.h"
#include "text/utf8.h"
#include "tools/nickname.h"

using namespace navrelo;
using namespace navrelo::tools;

namespace {

// Texts that name their number, so a test sees which row a total picked.
NumberTexts numberedTexts() {
  // Totals 1 to 81 get the text "textN", so a row's text shows which total picked it; slot 0 keeps
  // its default value.
  NumberTexts t;
  for (int n = 1; n <= 81; ++n) t[static_cast<size_t>(n)] = "text" + std::to_string(n);
  return t;
}

// Used as the surname's stroke count, which every row total includes.
const int kZhang = 11;  // 张 (張)

}  // namespace

// 贝 counts 7 (貝, 水), 小 3 (金), 儿 8 (兒, 土).
TEST(Nickname, PatternsBuildTheirColumns) {
  struct Case {
    NicknamePattern pattern;
    const char *nickname, *pinyin, *elements, *strokes;
    int total;
  };
  // Traced through: Double gives 7+7=14, and 14+11=25; Little gives 3+7=10, and 10+11=21; Er gives
  // 7+8=15, and 15+11=26. The Er nickname puts a space before 儿, and each pinyin syllable is
  // followed by a space.
  const Case cases[] = {
      {NicknamePattern::Double, "贝贝", "bèi bèi ", "水 水", "7+7=14", 25},
      {NicknamePattern::Little, "小贝", "xiǎo bèi ", "金 水", "3+7=10", 21},
      {NicknamePattern::Er, "贝 儿", "bèi ér ", "水 土", "7+8=15", 26},
  };
  const NumberTexts texts = numberedTexts();
  for (const Case& c : cases) {
    // The final argument becomes the row's index.
    NicknameRow r = BuildNicknameRow(c.pattern, "贝", kZhang, texts, 9);
    SCOPED_TRACE(c.nickname);
    EXPECT_EQ(r.index, 9);
    EXPECT_EQ(r.nickname, c.nickname);
    EXPECT_EQ(r.pinyin, c.pinyin);
    EXPECT_EQ(r.elements, c.elements);
    EXPECT_EQ(r.strokes, c.strokes);
    EXPECT_EQ(r.total, c.total);
    // The text comes from the total, including the surname, and not from the nickname's own sum.
    EXPECT_EQ(r.text, "text" + std::to_string(c.total));
  }
}

TEST(Nickname, PatternWordsAreRecognised) {
  // The recognised forms are the pattern words AA, 小A and 【A儿型】; anything else, including the
  // empty string, yields an empty optional.
  EXPECT_EQ(NicknamePatternFromText("AA"), NicknamePattern::Double);
  EXPECT_EQ(NicknamePatternFromText("小A"), NicknamePattern::Little);
  EXPECT_EQ(NicknamePatternFromText("【A儿型】"), NicknamePattern::Er);
  EXPECT_FALSE(NicknamePatternFromText("AB"));
  EXPECT_FALSE(NicknamePatternFromText(""));
}

// Drawn nicknames use only characters a parent would give a child: never one of a random code
// that is unfit for a name (疤, 难, 诔), rare or without a place in names (腺, 媳), or banned.
TEST(Nickname, DrawnCharactersSuitANickname) {
  const struct {
    const char* ch;
    bool suits;
  } cases[] = {{"贝", true},  {"乐", true},  {"欣", true},  {"安", true},   {"疤", false}, {"难", false},
               {"腺", false}, {"诔", false}, {"媳", false}, {"死", false}, {"屎", false}, {"妈", false},
               {"宇", false}};  // 宇 (D3EE) is a fine name character outside the draws' block
  // Only the first code point of each decoded string is judged.
  for (const auto& c : cases) EXPECT_EQ(SuitsANickname(text::decode(c.ch).front()), c.suits) << c.ch;

  const std::vector<std::string>& chars = NicknameCharacters();
  ASSERT_GE(chars.size(), 100u);  // enough for runs of 300 rows to vary
  std::set<std::string> drawable(chars.begin(), chars.end());
  // Equal sizes mean the drawable list has no duplicates.
  EXPECT_EQ(drawable.size(), chars.size());
  for (const std::string& ch : chars) {
    ASSERT_TRUE(SuitsANickname(text::decode(ch).front())) << ch;
    const std::string g = text::utf8ToGbk(ch);
    ASSERT_EQ(g.size(), 2u) << ch;
    // Each drawable character encodes to two GBK bytes, both of them between 0xB0 and 0xDA.
    for (unsigned char b : g) ASSERT_TRUE(b >= 0xB0 && b <= 0xDA) << ch;
  }
  // Draws reach every drawable character and nothing else.
  generation::Random random(20240601);
  std::set<std::string> seen;
  // Forty draws per drawable character on average, enough for the seeded run to reach all of them.
  for (int i = 0; i < 40 * static_cast<int>(chars.size()); ++i) {
    const std::string ch = DrawNicknameCharacter(random);
    ASSERT_TRUE(drawable.count(ch)) << ch;
    seen.insert(ch);
  }
  EXPECT_EQ(seen, drawable);
  // A whole run of each pattern holds only such characters.
  const NumberTexts texts = numberedTexts();
  for (NicknamePattern p : {NicknamePattern::Double, NicknamePattern::Little, NicknamePattern::Er})
    for (const NicknameRow& row : GenerateNicknames(p, kNicknamesPerRun, kZhang, texts, random, CancelToken{}))
      for (const std::string& ch : text::splitChars(text::removeSpaces(row.nickname)))
        if (ch != "小" && ch != "儿") EXPECT_TRUE(drawable.count(ch)) << row.nickname;
}

TEST(Nickname, SeededRunsRepeat) {
  // Two generators with the same seed must produce the same nickname sequence.
  generation::Random a(5), b(5);
  auto r1 = GenerateNicknames(NicknamePattern::Little, 40, kZhang, {}, a, CancelToken{});
  auto r2 = GenerateNicknames(NicknamePattern::Little, 40, kZhang, {}, b, CancelToken{});
  ASSERT_EQ(r1.size(), 40u);
  for (size_t i = 0; i < r1.size(); ++i) EXPECT_EQ(r1[i].nickname, r2[i].nickname);
}

TEST(Nickname, CustomNicknamesByLength) {
  struct Case {
    const char *typed, *elements, *strokes;
    int total;  // 0: not evaluated
  };
  // Traced through: 贝 alone gives 7 with no sum shown, and 7+11=18; spaces are dropped, so " 贝 贝 "
  // scores as 贝贝, giving 14+11=25; 小贝儿 gives 3+7+8=18, and 18+11=29; a four-character name gets
  // pinyin but no elements, strokes or total.
  const Case cases[] = {
      {"贝", "水", "7", 18},
      {" 贝 贝 ", "水 水", "7+7=14", 25},
      {"小贝儿", "金 水 土", "3+7+8=18", 29},
      {"贝贝宝宝", "", "", 0},
  };
  const NumberTexts texts = numberedTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(CustomNicknameProblem(c.typed), "");
    NicknameRow r = EvaluateCustomNickname(c.typed, kZhang, texts);
    // A custom nickname always becomes row 1.
    EXPECT_EQ(r.index, 1);
    EXPECT_EQ(r.nickname, text::removeSpaces(c.typed));
    EXPECT_FALSE(r.pinyin.empty());
    EXPECT_EQ(r.elements, c.elements);
    EXPECT_EQ(r.strokes, c.strokes);
    EXPECT_EQ(r.evaluated, c.total != 0);
    EXPECT_EQ(r.total, c.total);
    EXPECT_EQ(r.text, c.total ? "text" + std::to_string(c.total) : "");
    // An unevaluated name gets no class as well as no text.
    if (!c.total) EXPECT_EQ(r.cls, "");
  }
  EXPECT_EQ(EvaluateCustomNickname("贝贝宝宝", kZhang, texts).pinyin, "bèi bèi bǎo bǎo ");
}

TEST(Nickname, CustomNicknameThatCannotBeJudgedIsRefused) {
  // Latin letters, mixed scripts and an emoji are refused, while the placeholder prompt text
  // itself passes.
  EXPECT_NE(CustomNicknameProblem("Bob"), "");
  EXPECT_NE(CustomNicknameProblem("贝b"), "");
  EXPECT_NE(CustomNicknameProblem("贝贝😀宝"), "");
  EXPECT_EQ(CustomNicknameProblem("在这里输入小名"), "");
}

TEST(Nickname, TotalsAbove81HaveNoText) {
  const NumberTexts texts = numberedTexts();
  // A total past 81 has no row in the table, so it gets neither text nor class; with 67 the total
  // is 14+67=81, which still reads the last slot.
  NicknameRow r = BuildNicknameRow(NicknamePattern::Double, "贝", 68, texts);  // 14 + 68 = 82
  EXPECT_EQ(r.total, 82);
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(r.cls, "");
  EXPECT_EQ(BuildNicknameRow(NicknamePattern::Double, "贝", 67, texts).text, "text81");
}

TEST(Nickname, SortByClassFollowsGbkOrderAndKeepsTies) {
  std::vector<NicknameRow> rows;
  // The two empty classes are rows 3 and 8 and the two 吉 classes are rows 2 and 7; their order
  // after sorting shows that ties keep their input order.
  const char* classes[] = {"凶", "吉", "", "大凶", "半吉", "大吉", "吉", ""};
  for (int i = 0; i < 8; ++i) {
    NicknameRow r;
    r.index = i + 1;
    r.cls = classes[i];
    rows.push_back(r);
  }
  SortNicknamesByClass(rows);
  std::vector<std::string> got;
  std::vector<int> order;
  for (const auto& r : rows) {
    got.push_back(r.cls);
    order.push_back(r.index);
  }
  // The expected order follows the GBK bytes of each class, and the empty string sorts first.
  EXPECT_EQ(got, (std::vector<std::string>{"", "", "半吉", "大吉", "大凶", "吉", "吉", "凶"}));
  EXPECT_EQ(order, (std::vector<int>{3, 8, 5, 6, 4, 2, 7, 1}));
}

TEST(Nickname, RunMakesEveryOrdinalOnceSortedByClass) {
  generation::Random random(11);
  std::vector<int> seen;
  // The callback sees each row as it is made, with indexes 1 to 300 in order, while the returned
  // vector is re-sorted by class.
  auto rows = GenerateNicknames(NicknamePattern::Er, kNicknamesPerRun, kZhang, numberedTexts(), random, CancelToken{},
                                [&](const NicknameRow& r) { seen.push_back(r.index); });
  ASSERT_EQ(rows.size(), 300u);
  std::vector<int> expected(300);
  for (int i = 0; i < 300; ++i) expected[static_cast<size_t>(i)] = i + 1;
  EXPECT_EQ(seen, expected);  // delivered in the order made
  std::set<int> indexes;
  for (const auto& r : rows) {
    indexes.insert(r.index);
    // Every Er row holds the spaced 儿, and joining the pinyin never leaves a double space.
    EXPECT_NE(r.nickname.find(" 儿"), std::string::npos);
    EXPECT_EQ(r.pinyin.find("  "), std::string::npos);
  }
  EXPECT_EQ(indexes.size(), 300u);
  // Classes are compared as GBK bytes, the same order that SortNicknamesByClass uses.
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(text::utf8ToGbk(rows[i - 1].cls), text::utf8ToGbk(rows[i].cls));
}

TEST(Nickname, CancelledRunStops) {
  generation::Random random(1);
  CancelToken token;
  int made = 0;
  // The token is cancelled inside the tenth callback, and the run returns exactly 10 rows, so it
  // checks the token before it starts the next row.
  auto rows = GenerateNicknames(NicknamePattern::Double, 300, kZhang, {}, random, token, [&](const NicknameRow&) {
    if (++made == 10) token.cancel();
  });
  EXPECT_EQ(rows.size(), 10u);
}

TEST(Nickname, ClipboardTextJoinsFourColumns) {
  NicknameRow r = BuildNicknameRow(NicknamePattern::Double, "贝", kZhang, numberedTexts());
  // The nickname, pinyin, text and class are joined with two spaces; the pinyin's trailing space
  // makes three before the text.
  EXPECT_EQ(r.clipboardText(), "贝贝  bèi bèi   text25  " + r.cls);
}

TEST(Nickname, SurnameStrokesAddUp) {
  EXPECT_EQ(SurnameStrokes("张"), 11);
  // A multi-character surname scores as the sum of its characters, and the space between them adds
  // nothing.
  EXPECT_EQ(SurnameStrokes("欧 阳"), SurnameStrokes("欧") + SurnameStrokes("阳"));
}
