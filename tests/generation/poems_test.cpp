// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "db/schema.h"
#include "generation/poems.h"
#include "generation/run.h"
#include "quality/character_facts.h"
#include "text/gbk.h"
#include "text/utf8.h"

using namespace navrelo;
using namespace navrelo::generation;

TEST(LayoutPoem, TwoPhrasesOfFiveGiveTwoRowsOfFive) {
  // Box positions follow left = x + 32 × index − 30 and top = y + 16 × phrase − 10. 床 (phrase 1,
  // index 1) lands at 102, 206; 光 (index 5) at 230; 疑 (phrase 2) at top 222.
  auto boxes = LayoutPoem("床前明月光，疑是地上霜。", 100, 200);
  ASSERT_EQ(boxes.size(), 10u);
  EXPECT_EQ(boxes[0].character, "床");
  EXPECT_EQ(boxes[0].phrase, 1);
  EXPECT_EQ(boxes[0].index, 1);
  EXPECT_EQ(boxes[0].left, 100 + 2);
  EXPECT_EQ(boxes[0].top, 200 + 6);
  EXPECT_EQ(boxes[4].character, "光");
  EXPECT_EQ(boxes[4].left, 100 + 32 * 5 - 30);
  EXPECT_EQ(boxes[5].character, "疑");
  EXPECT_EQ(boxes[5].phrase, 2);
  EXPECT_EQ(boxes[5].index, 1);
  EXPECT_EQ(boxes[5].top, 200 + 16 * 2 - 10);
  EXPECT_EQ(boxes[9].character, "霜");
}

TEST(LayoutPoem, PunctuationSpacesAndUnreadableCharacters) {
  struct Case {
    std::string text;
    std::vector<int> perPhrase;
  } cases[] = {
      {"春眠不觉晓,处处闻啼鸟.夜来风雨声?花落知多少", {5, 5, 5}},  // unended last phrase dropped
      {"春眠不觉晓,处处闻啼鸟.夜来风雨声?花落知多少？", {5, 5, 5, 5}},
      {"春 眠不觉晓\r\n\r\n处处闻啼鸟。", {5, 5}},
      {"春A眠1晓，" + text::gbkToUtf8("\xAA\xBD") + "鸟。", {3, 1}},  // letters get no box, k skips them
      {"", {}},
      {"无标点", {}},
  };
  for (const auto& c : cases) {
    auto boxes = LayoutPoem(c.text);
    std::vector<int> per;
    for (const auto& b : boxes) {
      // A new phrase number grows the tally. Each box must then carry the next index within its
      // phrase, counting from 1.
      if (static_cast<int>(per.size()) < b.phrase) per.resize(static_cast<size_t>(b.phrase), 0);
      ++per[static_cast<size_t>(b.phrase) - 1];
      EXPECT_EQ(b.index, per[static_cast<size_t>(b.phrase) - 1]);
      // With the default origin, left depends only on the index within the phrase.
      EXPECT_EQ(b.left, 32 * b.index - 30);
    }
    // Only phrases closed by punctuation produce boxes. Text without any, or the empty string,
    // gives no boxes at all.
    EXPECT_EQ(per, c.perPhrase) << c.text;
  }
}

TEST(Poems, DynastyCaptionsAndWords) {
  // The captions strip a leading number with "、" or "." in front of the dynasty, and a bare name
  // passes through unchanged.
  ASSERT_EQ(DynastyCaptions().size(), 15u);
  EXPECT_EQ(DynastyOfCaption("0、全部"), "全部");
  EXPECT_EQ(DynastyOfCaption("6.唐"), "唐");
  EXPECT_EQ(DynastyOfCaption("13.现当代"), "现当代");
  EXPECT_EQ(DynastyOfCaption("唐"), "唐");
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += "花";
  // Fifty collected characters need the question. Dropping the first three bytes, one character,
  // leaves 49, which do not.
  EXPECT_TRUE(CollectedNeedsQuestion(fifty));
  EXPECT_FALSE(CollectedNeedsQuestion(fifty.substr(3)));
}

TEST(QueryPoems, FirstQueriesAndFallbacks) {
  auto d = db::Database::memory();
  db::createSchema(d);
  auto ins = d.prepare("INSERT INTO 诗词(ID, 朝代, 诗人, 诗名, 诗句) VALUES (?, ?, ?, ?, ?)");
  struct Row {
    int id;
    const char *dynasty, *poet, *title, *text;
  } rows[] = {{1, "唐", "李白", "静夜思", "床前明月光，疑是地上霜。举头望明月，低头思故乡。"},
              {2, "唐", "李白", "将进酒", "君不见黄河之水天上来，奔流到海不复回。"},
              {3, "唐", "杜甫", "春望", "国破山河在，城春草木深。"},
              {4, "现当代", "海子", "春天", "从明天起，做一个幸福的人。"}};
  for (const auto& r : rows) {
    ins.bindAll(r.id, r.dynasty, r.poet, r.title, r.text);
    ins.run();
    ins.reset(true);
  }
  using K = PoemQueryResult::Kind;
  // An exact dynasty lists its poets, each once: two rows by 李白 still give one name.
  auto r = QueryPoems(d, {"唐", "", ""});
  EXPECT_EQ(r.kind, K::Poets);
  EXPECT_EQ(r.names, (std::vector<std::string>{"李白", "杜甫"}));
  EXPECT_FALSE(r.fallback);
  // No row's dynasty equals 当代, so the query falls back to a partial match, which finds 现当代.
  r = QueryPoems(d, {"当代", "", ""});  // no exact 朝代: partial match
  EXPECT_TRUE(r.fallback);
  EXPECT_EQ(r.names, (std::vector<std::string>{"海子"}));
  // 全部 lists the poets of every dynasty, which is three distinct names here.
  EXPECT_EQ(QueryPoems(d, {"全部", "", ""}).names.size(), 3u);
  r = QueryPoems(d, {"", "李白", ""});
  EXPECT_EQ(r.kind, K::Titles);
  EXPECT_EQ(r.names, (std::vector<std::string>{"静夜思", "将进酒"}));
  // The fallback for a poet is a partial match: 李 finds 李白's two titles.
  r = QueryPoems(d, {"", "李", ""});
  EXPECT_TRUE(r.fallback);
  EXPECT_EQ(r.names.size(), 2u);
  r = QueryPoems(d, {"", "李白", "静夜思"});
  EXPECT_EQ(r.kind, K::Poems);
  ASSERT_EQ(r.poems.size(), 1u);
  EXPECT_EQ(r.poems[0].poet, "李白");
  // With no exact title, the query falls back to titles starting with 春 by poets whose name
  // contains 杜. This finds 春望 and not 海子's 春天.
  r = QueryPoems(d, {"", "杜", "春"});  // no title 春: titles starting with 春 by poets containing 杜
  EXPECT_TRUE(r.fallback);
  ASSERT_EQ(r.poems.size(), 1u);
  EXPECT_EQ(r.poems[0].title, "春望");
  // With all three fields empty, the result is Nothing, carrying the message checked below.
  r = QueryPoems(d, {"", "", ""});
  EXPECT_EQ(r.kind, K::Nothing);
  EXPECT_EQ(r.message, "你没提供子程序的参数");
}

namespace {

std::vector<std::string> givens(const std::vector<PoetryPair>& pairs) {
  std::vector<std::string> out;
  for (const auto& p : pairs) out.push_back(p.given);
  return out;
}

// Every cleaned character is tagged with one poem index. An index of −1 marks typed characters.
std::vector<PickedCharacter> picked(std::string_view text, int poem) {
  std::vector<PickedCharacter> out;
  for (std::string& ch : CleanCollectedText(text)) out.push_back({std::move(ch), poem});
  return out;
}

}  // namespace

TEST(PlanPoetryPairs, PairsStandingTogetherComeFirstWithTheirLine) {
  const std::vector<SourcePoem> poems = {{"李白", "行路难", "长风破浪会有时，直挂云帆济沧海。"},
                                         {"李白", "静夜思", "床前明月光，疑是地上霜。举头望明月，低头思故乡。"}};
  const std::string wind = "李白《行路难》：长风破浪会有时", sail = "李白《行路难》：直挂云帆济沧海";
  struct Case {
    const char* what;
    std::vector<PickedCharacter> chars;
    std::vector<std::string> first;    // the pairs ahead of the N × N rest
    std::vector<std::string> sources;  // their 出处
  } cases[] = {
      {"the poem's words in their order", picked("沧海云帆风长", 0), {"长风", "云帆", "沧海"}, {wind, sail, sail}},
      {"typed characters have no poem", picked("长风云帆", -1), {}, {}},
      {"picked from another poem", picked("长风", 1), {}, {}},
      {"a word of two lines is listed once, at its first line", picked("明月", 1), {"明月"},
       {"李白《静夜思》：床前明月光"}},
      {"one character of a word alone", picked("长云", 0), {}, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> chars;
    for (const auto& p : c.chars) chars.push_back(p.character);
    const std::vector<PoetryPair> plan = PlanPoetryPairs(c.chars, poems);
    // Always the same names as the plain run: only the order moves.
    std::vector<std::string> all = givens(plan), plain;
    // The plain run is every ordered pair of the characters. The plan must be the expected leading
    // pairs followed by the rest in plain order, with a source only on the leading rows.
    for (const std::string& n : PairNames("", chars)) plain.push_back(n);
    std::vector<std::string> rest = plain;
    // Each leading pair is removed once from the plain list, so a pair that is not among the plain
    // names would fail here.
    for (const std::string& f : c.first) rest.erase(std::find(rest.begin(), rest.end(), f));
    std::vector<std::string> expected = c.first;
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(all, expected) << c.what;
    for (size_t i = 0; i < plan.size(); ++i)
      EXPECT_EQ(plan[i].source, i < c.sources.size() ? c.sources[i] : "") << c.what << " row " << i;
  }
}

TEST(PlanPoetryPairs, PicksFollowTheCollectedText) {
  const std::vector<PickedCharacter> picks = {{"长", 0}, {"风", 0}, {"云", 1}};
  struct Case {
    const char* text;
    std::vector<int> poems;
  } cases[] = {
      {"长风云", {0, 0, 1}},
      {"长春风云", {0, -1, 0, 1}},  // typed in between
      {"风云", {0, 1}},             // 长 deleted: its pick is passed over
      {"云长", {1, -1}},            // a pick already passed over is not taken again
      {"长a风", {0, 0}},            // what has no reading drops out as in the plain run
  };
  for (const auto& c : cases) {
    std::vector<int> poems;
    // Picks are matched along the collected text in order. A character without a matching pick
    // gets −1, and a pick skipped once is not matched again.
    for (const auto& p : AttachPicks(c.text, picks)) poems.push_back(p.poem);
    EXPECT_EQ(poems, c.poems) << c.text;
  }
  const SourcePoem poem{"李白", "行路难", "长风破浪会有时，直挂云帆济沧海。"};
  std::vector<int> found;
  // Characters found in the poem get its index 3; 春 is not in it and gets −1.
  for (const auto& p : PickFromPoem("长风春", poem, 3)) found.push_back(p.poem);
  EXPECT_EQ(found, (std::vector<int>{3, 3, -1}));
  EXPECT_EQ(SourceText("某人", "题,\"一\"", "春风"), "某人《题，”一”》：春风");  // one plain CSV cell
}

TEST(PlanPoetryPairs, VariantsAreOfferedAndMatchedInTheirStandardForm) {
  const char32_t variant = U'\u5292';  // 劒
  // The test is skipped when the variant maps to itself, since there is then nothing to check.
  if (quality::StandardFormOf(variant) == variant) GTEST_SKIP() << "the character facts carry no variants yet";
  const std::string standard = text::encode(quality::StandardFormOf(variant));
  const std::string line = "拔" + text::encode(variant) + "四顾心茫然";
  const auto boxes = LayoutPoem(line + "。");
  ASSERT_GE(boxes.size(), 2u);
  // The box shows the standard form, so that is what is picked and paired.
  EXPECT_EQ(boxes[1].character, standard);
  const auto plan = PlanPoetryPairs({{"拔", 0}, {standard, 0}}, {{"李白", "行路难", line + "。"}});
  EXPECT_EQ(plan.front().given, "拔" + standard);
  EXPECT_EQ(plan.front().source, "李白《行路难》：" + line);  // the quoted line keeps the poem's form
}

TEST(PairSourceIn, FirstPoemByIdWithThePairInOneLine) {
  auto d = db::Database::memory();
  db::createSchema(d);
  auto ins = d.prepare("INSERT INTO 诗词(ID, 朝代, 诗人, 诗名, 诗句) VALUES (?, ?, ?, ?, ?)");
  struct Row {
    int id;
    const char *poet, *title, *text;
  } rows[] = {{7, "李白", "行路难", "长风破浪会有时，直挂云帆济沧海。"},
              {3, "李白", "静夜思", "床前明月光，疑是地上霜。"},
              {9, "苏轼", "水调歌头", "明月几时有，把酒问青天。"},
              {5, "某人", "百分", "一成_好，百%。"}};
  for (const auto& r : rows) {
    // Every row is inserted with dynasty 唐. Only poet, title and text vary between the rows.
    ins.bindAll(r.id, "唐", r.poet, r.title, r.text);
    ins.run();
    ins.reset(true);
  }
  struct Case {
    const char* given;
    const char* source;
  } cases[] = {{"长风", "李白《行路难》：长风破浪会有时"},
               {"明月", "李白《静夜思》：床前明月光"},  // ID 3 before 9
               {"沧海", "李白《行路难》：直挂云帆济沧海"},
               {"光疑", ""},  // across a comma: not next to each other
               {"风长", ""},
               {"%好", ""},   // LIKE characters are matched literally
               {"成%", ""},
               {"_好", "某人《百分》：一成_好"},
               {"长", ""}};
  // The pair must stand next to each other within one line. When two poems match, the lower ID
  // wins, and LIKE wildcards in the pair are matched literally.
  for (const auto& c : cases) EXPECT_EQ(PairSourceIn(d, c.given), c.source) << c.given;
}
