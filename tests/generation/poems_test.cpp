#include <gtest/gtest.h>

#include "db/schema.h"
#include "generation/poems.h"
#include "text/gbk.h"

using namespace navrelo;
using namespace navrelo::generation;

TEST(LayoutPoem, TwoPhrasesOfFiveGiveTwoRowsOfFive) {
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
      if (static_cast<int>(per.size()) < b.phrase) per.resize(static_cast<size_t>(b.phrase), 0);
      ++per[static_cast<size_t>(b.phrase) - 1];
      EXPECT_EQ(b.index, per[static_cast<size_t>(b.phrase) - 1]);
      EXPECT_EQ(b.left, 32 * b.index - 30);
    }
    EXPECT_EQ(per, c.perPhrase) << c.text;
  }
}

TEST(Poems, DynastyCaptionsAndWords) {
  ASSERT_EQ(DynastyCaptions().size(), 15u);
  EXPECT_EQ(DynastyOfCaption("0、全部"), "全部");
  EXPECT_EQ(DynastyOfCaption("6.唐"), "唐");
  EXPECT_EQ(DynastyOfCaption("13.现当代"), "现当代");
  EXPECT_EQ(DynastyOfCaption("唐"), "唐");
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += "花";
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
  auto r = QueryPoems(d, {"唐", "", ""});
  EXPECT_EQ(r.kind, K::Poets);
  EXPECT_EQ(r.names, (std::vector<std::string>{"李白", "杜甫"}));
  EXPECT_FALSE(r.fallback);
  r = QueryPoems(d, {"当代", "", ""});  // no exact 朝代: partial match
  EXPECT_TRUE(r.fallback);
  EXPECT_EQ(r.names, (std::vector<std::string>{"海子"}));
  EXPECT_EQ(QueryPoems(d, {"全部", "", ""}).names.size(), 3u);
  r = QueryPoems(d, {"", "李白", ""});
  EXPECT_EQ(r.kind, K::Titles);
  EXPECT_EQ(r.names, (std::vector<std::string>{"静夜思", "将进酒"}));
  r = QueryPoems(d, {"", "李", ""});
  EXPECT_TRUE(r.fallback);
  EXPECT_EQ(r.names.size(), 2u);
  r = QueryPoems(d, {"", "李白", "静夜思"});
  EXPECT_EQ(r.kind, K::Poems);
  ASSERT_EQ(r.poems.size(), 1u);
  EXPECT_EQ(r.poems[0].poet, "李白");
  r = QueryPoems(d, {"", "杜", "春"});  // no title 春: titles starting with 春 by poets containing 杜
  EXPECT_TRUE(r.fallback);
  ASSERT_EQ(r.poems.size(), 1u);
  EXPECT_EQ(r.poems[0].title, "春望");
  r = QueryPoems(d, {"", "", ""});
  EXPECT_EQ(r.kind, K::Nothing);
  EXPECT_EQ(r.message, "你没提供子程序的参数");
}
