// SPDX-License-Identifier: GPL-3.0-or-later
// The local methods behind the lookups: branch relations, the 81-number remainder, sign
// elements, fingerprint groups, the blood-type table and the 生男生女 answer.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "divination/local_answers.h"
#include "divination/zodiac.h"

using namespace navrelo::divination;
using navrelo::domain::BranchRelation;

// Each case gives the relations in the order AnimalRelations returns them. Each pair is checked
// both ways round, so the result must not depend on argument order.
TEST(AnimalPairing, RelationsOfTheTwoAnimals) {
  using R = BranchRelation;
  struct Case {
    const char *a, *b;
    std::vector<R> relations;
  } cases[] = {
      {"鼠", "牛", {R::SixHarmony}},
      {"猴", "鼠", {R::ThreeHarmony}},
      {"龙", "猴", {R::ThreeHarmony}},
      {"鼠", "马", {R::Clash}},
      {"鼠", "羊", {R::Harm}},
      {"鼠", "兔", {R::Punishment}},
      {"鼠", "鸡", {R::Break}},
      {"蛇", "猴", {R::SixHarmony, R::Punishment, R::Break}},
      {"虎", "猪", {R::SixHarmony, R::Break}},
      {"牛", "羊", {R::Clash, R::Punishment}},
      {"龙", "龙", {R::Punishment}},  // 辰 punishes itself
      {"鼠", "鼠", {}},
      {"鼠", "猪", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnimalRelations(c.a, c.b), c.relations) << c.a << c.b;
    EXPECT_EQ(AnimalRelations(c.b, c.a), c.relations) << c.b << c.a;
  }
  // An unknown animal gives no result at all, unlike 鼠 with 猪, which gives an empty list.
  EXPECT_FALSE(AnimalRelations("猫", "鼠"));

  // Over all pairs of different animals: six pairs each of 六合, 六冲, 六害 and 相破, twelve of 三合.
  std::map<R, int> count;
  // The loops cover all 66 unordered pairs of distinct branches 1..12. Each relation is counted
  // once per pair that has it.
  for (int i = 1; i <= 12; ++i)
    for (int k = i + 1; k <= 12; ++k)
      for (R r : navrelo::domain::relationsOf({i}, {k})) ++count[r];
  EXPECT_EQ(count[R::SixHarmony], 6);
  EXPECT_EQ(count[R::Clash], 6);
  EXPECT_EQ(count[R::Harm], 6);
  EXPECT_EQ(count[R::Break], 6);
  EXPECT_EQ(count[R::ThreeHarmony], 12);
  EXPECT_EQ(count[R::Punishment], 7);  // 子卯, 寅巳, 巳申, 寅申, 丑戌, 戌未, 丑未

  const std::string text = LocalAnimalPairing("鼠", "牛");
  // The text opens with both animals, their branches and the relation, then a CRLF.
  EXPECT_EQ(text.rfind("生肖配对：鼠（子）与牛（丑）—— 六合\r\n", 0), 0u) << text;
  EXPECT_NE(LocalAnimalPairing("鼠", "猪").find("无刑冲合害"), std::string::npos);
}

TEST(NumberLuck, LastFourDigitsDividedByEighty) {
  struct Case {
    const char* number;
    std::optional<int> n;
  } cases[] = {{"13900000080", 80}, {"13900000160", 80}, {"13912345678", 78}, {"13900000081", 1},
               {"0000", 80},        {"5", 5},            {"1-2-3-4-5", 25},   {"QQ", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(EightyOneNumberOf(c.number), c.n) << c.number;

  const navrelo::db::N81Row row{"80", "（遁吉之数）宜守", "凶", "", "【80数】第一段\r<BR>第二段"};
  const NumberReading r = LocalNumberReading("13900000160", row);
  EXPECT_EQ(r.result, "您分析的号码：13900000160（取末四位0160除以80，余数为0，对应八十一数中的第80数）");
  // result1 is the row's third field, two spaces, then its second field.
  EXPECT_EQ(r.result1, "号码吉凶分析：凶  （遁吉之数）宜守");
  // The "\r<BR>" break in the stored text comes out as CRLF.
  EXPECT_EQ(r.result2, "主人个性分析：【80数】第一段\r\n第二段");
  // Without a table row, result1 still names the number and says the table could not be read.
  EXPECT_EQ(LocalNumberReading("13900000160", std::nullopt).result1, "号码吉凶分析：第80数（八十一数表无法读取）");
}

TEST(SignPairing, ElementsAndHarmony) {
  // Elements follow the sign number in a repeating fire, earth, air, water cycle.
  const char* elements[12] = {"火", "土", "风", "水", "火", "土", "风", "水", "火", "土", "风", "水"};
  for (const ZodiacSign& s : ZodiacSigns()) {
    const auto e = ElementOfSign(s.chinese);
    ASSERT_TRUE(e) << s.chinese;
    EXPECT_EQ(SignElementText(*e), elements[s.number - 1]) << s.chinese;
  }
  // Only Chinese sign names are known, so the English "Aries" gives no element.
  EXPECT_FALSE(ElementOfSign("Aries"));
  using E = SignElement;
  EXPECT_EQ(HarmonyOf(E::Fire, E::Fire), SignHarmony::SameElement);
  // Fire with air and earth with water are harmonious; a mix outside these pairs is tense.
  EXPECT_EQ(HarmonyOf(E::Air, E::Fire), SignHarmony::Harmonious);
  EXPECT_EQ(HarmonyOf(E::Earth, E::Water), SignHarmony::Harmonious);
  EXPECT_EQ(HarmonyOf(E::Fire, E::Earth), SignHarmony::Tense);
  EXPECT_EQ(HarmonyOf(E::Air, E::Water), SignHarmony::Tense);
  EXPECT_EQ(HarmonyOf(E::Fire, E::Water), SignHarmony::Tense);

  const auto r = LocalSignPairing("魔蝎座", "双鱼座");
  EXPECT_EQ(r.result, "星座配对结果：魔蝎座（土象）与双鱼座（水象）");
  EXPECT_EQ(r.result1, "土水相润，彼此成全");
}

TEST(Fingerprint, ThirtyTwoCodesInSixGroups) {
  std::map<int, int> sizes;
  std::map<int, std::set<std::string>> texts;
  // Bit i set puts 'x' at position i, so the 32 values produce every five-letter code of x and o.
  for (int bits = 0; bits < 32; ++bits) {
    std::string code;
    for (int i = 0; i < 5; ++i) code += (bits >> i) & 1 ? 'x' : 'o';
    const auto g = FingerprintGroup(code);
    ASSERT_TRUE(g) << code;
    // The group is the number of 'x' letters in the code.
    EXPECT_EQ(*g, __builtin_popcount(bits)) << code;
    ++sizes[*g];
    texts[*g].insert(LocalFingerprintReading(code));
  }
  // The group sizes are the counts of codes with 0 to 5 x's: 1, 5, 10, 10, 5, 1.
  EXPECT_EQ(sizes, (std::map<int, int>{{0, 1}, {1, 5}, {2, 10}, {3, 10}, {4, 5}, {5, 1}}));
  std::set<std::string> distinct;
  for (const auto& [g, t] : texts) {
    EXPECT_EQ(t.size(), 1u) << g;  // one text per group
    distinct.insert(*t.begin());
  }
  EXPECT_EQ(distinct.size(), 6u);
  // Letters match in any case: "XXOoX" has three x's.
  EXPECT_EQ(FingerprintGroup("XXOoX"), 3);
  // The code must be exactly five letters, each x or o; the empty code is refused.
  for (const char* bad : {"xxoo", "xxooxx", "xxoo1", ""}) EXPECT_FALSE(FingerprintGroup(bad)) << bad;
  EXPECT_EQ(LocalFingerprintReading("abcdef"), "本机只能解析由5个x或o组成的指纹代码。");
}

TEST(BloodPairing, FourByFourTable) {
  const char* types[] = {"A", "B", "O", "AB"};
  std::set<std::string_view> distinct;
  for (const char* a : types)
    for (const char* b : types) {
      EXPECT_FALSE(BloodPairingText(a, b).empty()) << a << b;
      EXPECT_EQ(BloodPairingText(a, b), BloodPairingText(b, a)) << a << b;
      distinct.insert(BloodPairingText(a, b));
    }
  // The 16 ordered pairs are symmetric, leaving 10 unordered pairs, and each has its own text.
  EXPECT_EQ(distinct.size(), 10u);
  EXPECT_TRUE(BloodPairingText("C", "A").empty());
  // The text opens with a header: the man's type, then the woman's, then a blank line.
  EXPECT_EQ(LocalBloodPairing("AB", "O").rfind("配对血型：\r\n男方AB型 — 女方O型\r\n\r\n", 0), 0u);
}

TEST(SexPrediction, TheTableForAgeAndMonth) {
  // An empty name becomes 朋友. Age 22 with month 1 reads 女 from the table.
  EXPECT_EQ(LocalSexPrediction("", "22", "1"),
            "亲爱的朋友,你好\r\n按《清宫珍藏的生男生女预测表》，母亲虚岁22岁、农历一月怀孕，宝宝是：女（小公主）。\r\n"
            "这张表只是民间流传的说法，看看便好，不必当真。");
  EXPECT_NE(LocalSexPrediction("芳芳", "18", "2").find("男（小王子）"), std::string::npos);
  EXPECT_EQ(LocalSexPrediction("芳芳", "18", "2").rfind("亲爱的芳芳,你好\r\n", 0), 0u);
  // An age outside the table, month 13, a non-numeric age and an empty month each give the 无法推算
  // text instead of a sex.
  for (auto [age, month] : {std::pair{"46", "1"}, {"22", "13"}, {"abc", "1"}, {"22", ""}})
    EXPECT_NE(LocalSexPrediction("", age, month).find("无法推算"), std::string::npos) << age << "/" << month;
}
