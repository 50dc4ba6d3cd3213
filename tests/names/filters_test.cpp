// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "names/filters.h"

using namespace navrelo;
using namespace navrelo::names;

namespace {

// Builds a name record from its text columns and score; fields not set keep the record's defaults.
db::NameRecord rec(const char* name, const char* py, const char* el, const char* st, const char* kx, const char* grids,
                   int score) {
  db::NameRecord r;
  r.name = name;
  r.pinyin = py;
  r.elements = el;
  r.strokes = st;
  r.kangxi = kx;
  r.grids = grids;
  r.score = score;
  return r;
}

// A record whose elements column is the only part that varies; its grids are empty and its score
// is 90.
db::NameRecord withElements(const char* el) { return rec("张子涵", "zhang zi han ", el, "7-3-11", "11-3-12", "", 90); }

}  // namespace

TEST(Columns, ReadByPosition) {
  EXPECT_EQ(SecondElement("火-金-火"), "金");
  EXPECT_EQ(SecondElement("火-金"), "金");
  EXPECT_EQ(SecondElement("-金-火"), "");  // bytes 4-5 straddle two characters
  EXPECT_EQ(SecondElement("火"), "");
  EXPECT_EQ(LastElement("火-金-土"), "土");
  EXPECT_EQ(LastElement("火-金-"), "");
  // SecondStrokes needs a third number, so 7-8 gives 0, while SecondElement of 火-金 still finds 金.
  EXPECT_EQ(SecondStrokes("7-8-9-10"), 8);
  EXPECT_EQ(SecondStrokes("7-8-9"), 8);
  EXPECT_EQ(SecondStrokes("7-8"), 0);
  EXPECT_EQ(LastStrokes("7-8-9"), 9);
  // TotalStrokes adds the first three numbers only: 7+8+9 = 24 from 7-8-9-10, and 7+8 = 15 when
  // just two are there.
  EXPECT_EQ(TotalStrokes("7-8-9-10"), 24);
  EXPECT_EQ(TotalStrokes("7-8"), 15);
  // GivenPart drops only the first character, so a two-character surname leaves its second
  // character in front.
  EXPECT_EQ(GivenPart("欧阳子涵"), "阳子涵");
  // CounterText always gives four digits: 7 is zero-padded to 0007, and 12345 keeps its last four,
  // 2345.
  EXPECT_EQ(CounterText(7), "0007");
  EXPECT_EQ(CounterText(12345), "2345");
}

TEST(SuperFilterTest, ElementRows) {
  struct Case {
    // Points at the option row a case sets, so one loop can test the second, last, allWith and
    // allWithout rows alike.
    ElementRow SuperFilterOptions::*row;
    const char* ticked;
    const char* elements;
    bool pass;
  } cases[] = {
      {&SuperFilterOptions::second, "木水", "火-木-土", true},
      {&SuperFilterOptions::second, "木水", "火-金-木", false},
      {&SuperFilterOptions::second, "", "火-木-土", false},  // switch on, no box: rejects all
      {&SuperFilterOptions::last, "土", "火-金-土", true},
      {&SuperFilterOptions::allWith, "金水", "金-木-水", true},
      {&SuperFilterOptions::allWith, "金水", "金-木-火", false},
      {&SuperFilterOptions::allWithout, "火", "火-木-土", false},
      {&SuperFilterOptions::allWithout, "火", "金-木-土", true},
  };
  for (const auto& c : cases) {
    SuperFilterOptions o;
    // Only the pointed-at row is turned on. allWith passes when every ticked element is in the
    // name (金水 in 金-木-水), and allWithout passes only when none of them is.
    o.*(c.row) = ElementRow::Of(c.ticked);
    EXPECT_EQ(SuperFilter(o).accepts(withElements(c.elements)), c.pass) << c.ticked << " " << c.elements;
  }
}

TEST(SuperFilterTest, StrokeRangesIncludeBounds) {
  SuperFilterOptions o;
  o.strokes = StrokeColumn::Plain;
  // A range is {on, low, high} with both ends included: second strokes of 5 and 10 pass, and 11
  // fails.
  o.secondStrokes = {true, 5, 10};
  auto r = withElements("火-水-水");
  r.strokes = "7-5-11";
  EXPECT_TRUE(SuperFilter(o).accepts(r));
  r.strokes = "7-10-11";
  EXPECT_TRUE(SuperFilter(o).accepts(r));
  r.strokes = "7-11-11";
  EXPECT_FALSE(SuperFilter(o).accepts(r));

  SuperFilterOptions k;
  k.strokes = StrokeColumn::Kangxi;
  // The Kangxi sum 11+4+10 = 25 lies inside 20 to 30.
  k.totalStrokes = {true, 20, 30};
  r.kangxi = "11-4-10-99";  // the fourth number does not count
  EXPECT_TRUE(SuperFilter(k).accepts(r));
  k.strokes = StrokeColumn::None;  // ranges without a stroke column are ignored
  r.kangxi = "1-1-1";
  EXPECT_TRUE(SuperFilter(k).accepts(r));
}

TEST(SuperFilterTest, PinyinAndCharacters) {
  SuperFilterOptions o;
  o.anyPinyinOn = true;
  // The typed " z i" matches the syllable zi in either given-name position and in any case. 张美涵
  // has no zi and is refused.
  o.anyPinyin = " z i";
  EXPECT_TRUE(SuperFilter(o).accepts(rec("张子涵", "Zhang Zi Han ", "", "", "", "", 90)));
  EXPECT_TRUE(SuperFilter(o).accepts(rec("张美子", "zhang mei zi ", "", "", "", "", 90)));
  EXPECT_FALSE(SuperFilter(o).accepts(rec("张美涵", "zhang mei han ", "", "", "", "", 90)));

  SuperFilterOptions s;
  // Both position switches must hold: 张子 has zi second but no third syllable, so it fails.
  s.secondPinyinOn = s.lastPinyinOn = true;
  s.secondPinyin = "ZI";
  s.lastPinyin = "han";
  EXPECT_TRUE(SuperFilter(s).accepts(rec("张子涵", "zhang zi han ", "", "", "", "", 90)));
  EXPECT_FALSE(SuperFilter(s).accepts(rec("张子", "zhang zi ", "", "", "", "", 90)));
  // Stored readings carry tone marks; typed text may or may not.
  EXPECT_TRUE(SuperFilter(s).accepts(rec("张子涵", "zhāng zǐ hán ", "", "", "", "", 90)));
  s.secondPinyin = "zǐ";
  EXPECT_TRUE(SuperFilter(s).accepts(rec("张子涵", "zhāng zǐ hán ", "", "", "", "", 90)));
  // The typed lv matches the stored lǜ.
  s.secondPinyin = "lv";
  s.lastPinyinOn = false;
  EXPECT_TRUE(SuperFilter(s).accepts(rec("张绿", "zhāng lǜ ", "", "", "", "", 90)));

  SuperFilterOptions g;
  // Second checks the name's second character with the surname counted, so 子 passes for 张子涵 and
  // fails for 张涵子. With None, secondIs is ignored.
  g.generation = GenerationChar::Second;
  g.secondIs = "子";
  EXPECT_TRUE(SuperFilter(g).accepts(rec("张子涵", "", "", "", "", "", 90)));
  EXPECT_FALSE(SuperFilter(g).accepts(rec("张涵子", "", "", "", "", "", 90)));
  g.generation = GenerationChar::None;
  EXPECT_TRUE(SuperFilter(g).accepts(rec("张涵子", "", "", "", "", "", 90)));
  g.contains = "张";  // the surname is not part of the given name
  EXPECT_FALSE(SuperFilter(g).accepts(rec("张涵子", "", "", "", "", "", 90)));
}

// One set of rules for every face: each case breaks one rule and must be refused naming the
// field by the face's own name; the defaults pass.
TEST(SuperFilterTest, OptionRulesNameTheField) {
  // Each face supplies its own label for every field, and the expected messages quote these labels
  // instead of a fixed field name.
  const SuperFilterFieldNames names = {"MIN", "MODE", "COLUMN", "S2", "S3", "ST", "P2", "P3", "PA", "HAS", "G2", "G3"};
  // Default options break no rule, so no problem is returned.
  EXPECT_FALSE(CheckSuperFilterOptions({}, names));
  using F = SuperFilterField;
  const struct {
    const char* what;
    void (*set)(SuperFilterOptions&);
    F field;
    const char* message;
  } cases[] = {
      {"score text", [](SuperFilterOptions& o) { o.minScore = "6x"; }, F::MinScore,
       "MIN 应为 0 至 100 之间的分数，例如 0、50 或 60，收到：“6x”"},
      {"score above 100", [](SuperFilterOptions& o) { o.minScore = "101"; }, F::MinScore,
       "MIN 应为 0 至 100 之间的分数，收到：“101”"},
      {"unknown mode", [](SuperFilterOptions& o) { o.onlyMode = true, o.modeWord = "快速"; }, F::Mode,
       "MODE 只能是 经典、高分、明星、诗词 或 组合，收到：“快速”"},
      {"range without column", [](SuperFilterOptions& o) { o.totalStrokes.on = true; }, F::Strokes,
       "请先选择简体笔画或康熙笔画"},
      {"range above its top", [](SuperFilterOptions& o) {
         o.strokes = StrokeColumn::Plain;
         // One above kMaxCharacterStrokes. The message quotes the range as set, 5-31, next to the
         // allowed 1 至 30.
         o.lastStrokes = {true, 5, kMaxCharacterStrokes + 1};
       }, F::LastStrokes, "S3 应写作 起-止，在 1 至 30 之间，收到：“5-31”"},
      {"range from 0", [](SuperFilterOptions& o) {
         o.strokes = StrokeColumn::Kangxi;
         // Ranges start at 1, and the total-strokes range reaches up to 80.
         o.totalStrokes = {true, 0, 20};
       }, F::TotalStrokes, "ST 应写作 起-止，在 1 至 80 之间，收到：“0-20”"},
      {"any pinyin with a position", [](SuperFilterOptions& o) {
         // The comma operator sets both switches and both texts in one expression; pinyin at any
         // position may not be combined with a positional one.
         o.secondPinyinOn = o.anyPinyinOn = true, o.secondPinyin = o.anyPinyin = "zi";
       }, F::AnyPinyin, "PA 不能与 P2、P3 同用"},
      {"pinyin of digits", [](SuperFilterOptions& o) { o.lastPinyinOn = true, o.lastPinyin = "zi3"; }, F::LastPinyin,
       "P3 应为拼音字母（至多8个），收到：“zi3”"},
      {"pinyin ticked empty", [](SuperFilterOptions& o) { o.secondPinyinOn = true; }, F::SecondPinyin,
       "P2 应为拼音字母（至多8个），收到：“”"},
      {"four characters to contain", [](SuperFilterOptions& o) { o.contains = "一二三四"; }, F::Contains,
       "HAS 应为一到三个汉字，收到：“一二三四”"},
      {"generation character ticked empty", [](SuperFilterOptions& o) { o.generation = GenerationChar::Last; },
       F::LastIs, "G3 应为一个汉字，收到：“”"},
      {"generation character of two", [](SuperFilterOptions& o) {
         o.generation = GenerationChar::Second, o.secondIs = "子涵";
       }, F::SecondIs, "G2 应为一个汉字，收到：“子涵”"},
  };
  // Each case starts from defaults and breaks exactly one rule. The check must report that field
  // and the exact message with the face's label substituted.
  for (const auto& c : cases) {
    SuperFilterOptions o;
    c.set(o);
    const auto p = CheckSuperFilterOptions(o, names);
    ASSERT_TRUE(p) << c.what;
    EXPECT_EQ(p->field, c.field) << c.what;
    EXPECT_EQ(p->message, c.message) << c.what;
  }
}

TEST(NumerologyFilterTest, DefaultListsAndScoreFloor) {
  NumerologyFilter f{NumerologyFilterOptions{}};
  // Grids read as 天,人,地,外,总. This record passes every default list, and its score of 85 is above
  // the floor, which 79 is not.
  auto good = rec("张子涵", "", "土-木-木", "", "", "12,15,16,13,31", 85);
  EXPECT_TRUE(f.accepts(good));
  auto r = good;
  r.grids = "12,2,16,13,31";
  EXPECT_FALSE(f.accepts(r));  // 人格 2 not listed
  r.grids = "12,4,16,13,31";
  EXPECT_FALSE(f.accepts(r));  // 4 is not 24 or 41
  r = good;
  r.score = 79;
  EXPECT_FALSE(f.accepts(r));
  r = good;
  r.elements = "金-金-火";
  EXPECT_FALSE(f.accepts(r));
  r.elements = "木-木";  // a pair inside a listed triple
  EXPECT_TRUE(f.accepts(r));

  NumerologyFilterOptions o;
  // An emptied 地格 list lets no name through.
  o.di = "";
  EXPECT_FALSE(NumerologyFilter(o).accepts(good));
  NumerologyFilterOptions any;
  any.anyOf = ElementRow::Of("水");  // row 3 here: at least one ticked element
  EXPECT_FALSE(NumerologyFilter(any).accepts(good));
  any.anyOf = ElementRow::Of("金木水火土");
  EXPECT_TRUE(NumerologyFilter(any).accepts(good));
  // An empty any-of row rejects every name, like the super filter's empty rows.
  any.anyOf = ElementRow::Of("");
  EXPECT_FALSE(NumerologyFilter(any).accepts(good));
}

TEST(FilterRun, NumbersRowsAndStopsWhenCancelled) {
  std::vector<db::NameRecord> rows = {withElements("火-木-土"), withElements("火-金-土"), withElements("火-水-土")};
  size_t i = 0;
  // Hands out the next row through r and returns false once all rows are given, which ends the
  // run. Resetting i replays them for the second run.
  RowSource src = [&](db::NameRecord& r) {
    if (i >= rows.size()) return false;
    r = rows[i++];
    return true;
  };
  SuperFilterOptions o;
  o.second = ElementRow::Of("木水");
  std::vector<int> ordinals;
  CancelToken cancel;
  // Passing rows are numbered from 1 in the order they arrive, and the run returns how many
  // passed: 火-木-土 and 火-水-土, so 2.
  EXPECT_EQ(RunSuperFilter(src, SuperFilter(o), cancel, [&](int n, const db::NameRecord&) { ordinals.push_back(n); }), 2);
  EXPECT_EQ(ordinals, (std::vector<int>{1, 2}));

  i = 0;
  long seen = 0;
  // The progress callback receives the count of rows read. Cancelling at 2 leaves seen at 2, so no
  // further progress is reported after the cancel.
  RunNumerologyFilter(src, NumerologyFilter(NumerologyFilterOptions{}), cancel, [](int, const db::NameRecord&) {},
                      [&](long n) {
                        seen = n;
                        if (n == 2) cancel.cancel();
                      });
  EXPECT_EQ(seen, 2);
}

TEST(Pickers, ClassListsModeWordsAndCaption) {
  auto has = [](const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); };
  // The bool decides whether 68 is offered in the DaJi box, and 55 appears in both DaJi and BanJi.
  EXPECT_TRUE(has(PickerClassNumbers(NumberClassBox::DaJi, true), 68));
  EXPECT_FALSE(has(PickerClassNumbers(NumberClassBox::DaJi, false), 68));
  EXPECT_TRUE(has(PickerClassNumbers(NumberClassBox::DaJi, false), 55));
  EXPECT_TRUE(has(PickerClassNumbers(NumberClassBox::BanJi, false), 55));
  size_t total = 0;
  for (auto b : {NumberClassBox::DaJi, NumberClassBox::Ji, NumberClassBox::BanJi, NumberClassBox::Xiong,
                 NumberClassBox::DaXiong})
    total += PickerClassNumbers(b, true).size();
  EXPECT_EQ(total, 82u);  // 1..81 with 55 twice
  // PickerText puts a comma after each pick, so an empty pick list gives empty text.
  EXPECT_EQ(PickerText({"1", "3"}), "1,3,");
  EXPECT_EQ(PickerText({}), "");
  // ModeWordOf maps a radio-button name to its label and filter word; an unknown name gives
  // nothing.
  EXPECT_EQ(ModeWordOf("单选框未来之星")->label, "明星字库");
  EXPECT_EQ(ModeWordOf("单选框未来之星")->word, "明星");
  EXPECT_FALSE(ModeWordOf("单选框其他"));
  EXPECT_EQ(NumerologyCaption("张", "火"), "数理筛选     （姓氏<张>属性为<火>）");
}
