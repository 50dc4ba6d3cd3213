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
  NumberTexts t;
  for (int n = 1; n <= 81; ++n) t[static_cast<size_t>(n)] = "text" + std::to_string(n);
  return t;
}

// The draw that yields a given GB2312 character.
NicknameDraw drawOf(const std::string& ch) {
  std::string g = text::utf8ToGbk(ch);
  return {256 - static_cast<unsigned char>(g[0]), 256 - static_cast<unsigned char>(g[1])};
}

const int kZhang = 11;  // 张 (張)

}  // namespace

// 贝 counts 7 (貝, 水), 小 3 (金), 儿 8 (兒, 土).
TEST(Nickname, PatternsBuildTheirColumns) {
  struct Case {
    NicknamePattern pattern;
    const char *nickname, *pinyin, *elements, *strokes;
    int total;
  };
  const Case cases[] = {
      {NicknamePattern::Double, "贝贝", "bèi bèi ", "水 水", "7+7=14", 25},
      {NicknamePattern::Little, "小贝", "xiǎo bèi ", "金 水", "3+7=10", 21},
      {NicknamePattern::Er, "贝 儿", "bèi ér ", "水 土", "7+8=15", 26},
  };
  const NumberTexts texts = numberedTexts();
  for (const Case& c : cases) {
    NicknameRow r = BuildNicknameRow(c.pattern, "贝", kZhang, texts, 9);
    SCOPED_TRACE(c.nickname);
    EXPECT_EQ(r.index, 9);
    EXPECT_EQ(r.nickname, c.nickname);
    EXPECT_EQ(r.pinyin, c.pinyin);
    EXPECT_EQ(r.elements, c.elements);
    EXPECT_EQ(r.strokes, c.strokes);
    EXPECT_EQ(r.total, c.total);
    EXPECT_EQ(r.text, "text" + std::to_string(c.total));
  }
}

TEST(Nickname, PatternWordsAreRecognised) {
  EXPECT_EQ(NicknamePatternFromText("AA"), NicknamePattern::Double);
  EXPECT_EQ(NicknamePatternFromText("小A"), NicknamePattern::Little);
  EXPECT_EQ(NicknamePatternFromText("【A儿型】"), NicknamePattern::Er);
  EXPECT_FALSE(NicknamePatternFromText("AB"));
  EXPECT_FALSE(NicknamePatternFromText(""));
}

TEST(Nickname, BannedDrawsBecomeGuai) {
  EXPECT_EQ(NicknameCharacter(drawOf("死")), "乖");
  EXPECT_EQ(BuildNicknameRow(NicknamePattern::Double, NicknameCharacter(drawOf("死")), kZhang, {}).nickname, "乖乖");
  // Every banned character the byte range can reach is replaced.
  for (const auto& ch : text::splitChars(kBannedNicknameCharacters)) {
    NicknameDraw d = drawOf(ch);
    if (d.r1 < 38 || d.r1 > 80 || d.r2 < 38 || d.r2 > 80) continue;
    EXPECT_EQ(NicknameCharacter(d), "乖") << ch;
  }
  EXPECT_EQ(NicknameCharacter(drawOf("贝")), "贝");
}

TEST(Nickname, DrawsCoverTheGb2312RowsEndToEnd) {
  generation::Random random(20240601);
  int lowHigh = 255, highHigh = 0, lowLow = 255, highLow = 0;
  for (int i = 0; i < 20000; ++i) {
    NicknameDraw d = DrawNickname(random);
    ASSERT_GE(d.high(), 0xB0);
    ASSERT_LE(d.high(), 0xDA);
    ASSERT_GE(d.low(), 0xB0);
    ASSERT_LE(d.low(), 0xDA);
    lowHigh = std::min(lowHigh, d.high());
    highHigh = std::max(highHigh, d.high());
    lowLow = std::min(lowLow, d.low());
    highLow = std::max(highLow, d.low());
    std::string ch = NicknameCharacter(d);
    ASSERT_EQ(text::length(ch), 1u);
    ASSERT_TRUE(text::isHan(text::decode(ch).front())) << ch;
  }
  EXPECT_EQ(lowHigh, 0xB0);
  EXPECT_EQ(highHigh, 0xDA);
  EXPECT_EQ(lowLow, 0xB0);
  EXPECT_EQ(highLow, 0xDA);
}

TEST(Nickname, SeededRunsRepeat) {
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
    EXPECT_EQ(r.index, 1);
    EXPECT_EQ(r.nickname, text::removeSpaces(c.typed));
    EXPECT_FALSE(r.pinyin.empty());
    EXPECT_EQ(r.elements, c.elements);
    EXPECT_EQ(r.strokes, c.strokes);
    EXPECT_EQ(r.evaluated, c.total != 0);
    EXPECT_EQ(r.total, c.total);
    EXPECT_EQ(r.text, c.total ? "text" + std::to_string(c.total) : "");
    if (!c.total) EXPECT_EQ(r.cls, "");
  }
  EXPECT_EQ(EvaluateCustomNickname("贝贝宝宝", kZhang, texts).pinyin, "bèi bèi bǎo bǎo ");
}

TEST(Nickname, CustomNicknameThatCannotBeJudgedIsRefused) {
  EXPECT_NE(CustomNicknameProblem("Bob"), "");
  EXPECT_NE(CustomNicknameProblem("贝b"), "");
  EXPECT_NE(CustomNicknameProblem("贝贝😀宝"), "");
  EXPECT_EQ(CustomNicknameProblem("在这里输入小名"), "");
}

TEST(Nickname, TotalsAbove81HaveNoText) {
  const NumberTexts texts = numberedTexts();
  NicknameRow r = BuildNicknameRow(NicknamePattern::Double, "贝", 68, texts);  // 14 + 68 = 82
  EXPECT_EQ(r.total, 82);
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(r.cls, "");
  EXPECT_EQ(BuildNicknameRow(NicknamePattern::Double, "贝", 67, texts).text, "text81");
}

TEST(Nickname, SortByClassFollowsGbkOrderAndKeepsTies) {
  std::vector<NicknameRow> rows;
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
  EXPECT_EQ(got, (std::vector<std::string>{"", "", "半吉", "大吉", "大凶", "吉", "吉", "凶"}));
  EXPECT_EQ(order, (std::vector<int>{3, 8, 5, 6, 4, 2, 7, 1}));
}

TEST(Nickname, RunMakesEveryOrdinalOnceSortedByClass) {
  generation::Random random(11);
  std::vector<int> seen;
  auto rows = GenerateNicknames(NicknamePattern::Er, kNicknamesPerRun, kZhang, numberedTexts(), random, CancelToken{},
                                [&](const NicknameRow& r) { seen.push_back(r.index); });
  ASSERT_EQ(rows.size(), 300u);
  std::vector<int> expected(300);
  for (int i = 0; i < 300; ++i) expected[static_cast<size_t>(i)] = i + 1;
  EXPECT_EQ(seen, expected);  // delivered in the order made
  std::set<int> indexes;
  for (const auto& r : rows) {
    indexes.insert(r.index);
    EXPECT_NE(r.nickname.find(" 儿"), std::string::npos);
    EXPECT_EQ(r.pinyin.find("  "), std::string::npos);
  }
  EXPECT_EQ(indexes.size(), 300u);
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(text::utf8ToGbk(rows[i - 1].cls), text::utf8ToGbk(rows[i].cls));
}

TEST(Nickname, CancelledRunStops) {
  generation::Random random(1);
  CancelToken token;
  int made = 0;
  auto rows = GenerateNicknames(NicknamePattern::Double, 300, kZhang, {}, random, token, [&](const NicknameRow&) {
    if (++made == 10) token.cancel();
  });
  EXPECT_EQ(rows.size(), 10u);
}

TEST(Nickname, ClipboardTextJoinsFourColumns) {
  NicknameRow r = BuildNicknameRow(NicknamePattern::Double, "贝", kZhang, numberedTexts());
  EXPECT_EQ(r.clipboardText(), "贝贝  bèi bèi   text25  " + r.cls);
}

TEST(Nickname, SurnameStrokesAddUp) {
  EXPECT_EQ(SurnameStrokes("张"), 11);
  EXPECT_EQ(SurnameStrokes("欧 阳"), SurnameStrokes("欧") + SurnameStrokes("阳"));
}
