// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include <fstream>
#include <vector>

#include "support/run_navrelo.h"
#include "support/temp_folder.h"

using navrelo::tests::RunNavrelo;
using navrelo::tests::RunNavreloIn;
using navrelo::tests::TempFolder;

// The whole output is compared as one string, so field order, the absence of spaces and the final
// newline are all fixed. An empty name and a name made only of letters both exit with code 2.
TEST(CliChars, JsonPerCharacter) {
  auto r = RunNavrelo("chars 张三丰 --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "{\"ok\":true,\"chars\":[{\"char\":\"张\",\"kangxiStrokes\":11,\"strokes\":7,\"pinyin\":\"zhāng\","
            "\"element\":\"火\",\"traditional\":\"張\",\"level\":1,\"frequency\":2},{\"char\":\"三\",\"kangxiStrokes\":3,"
            "\"strokes\":3,\"pinyin\":\"sān\",\"element\":\"金\",\"traditional\":\"三\",\"level\":1,\"frequency\":2},"
            "{\"char\":\"丰\",\"kangxiStrokes\":18,\"strokes\":4,\"pinyin\":\"fēng\",\"element\":\"火\","
            "\"traditional\":\"豐\",\"level\":1,\"frequency\":5}]}\n");
  EXPECT_EQ(RunNavrelo("chars ''").code, 2);
  EXPECT_EQ(RunNavrelo("chars abc").code, 2);
}

// The surname is guessed, so 欧阳修 gets 欧阳 unless --surname overrides it. --json may also come
// before the command.
TEST(CliScore, JsonAndBadInput) {
  auto r = RunNavrelo("score 张三丰 --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "{\"ok\":true,\"name\":\"张三丰\",\"surname\":\"张\",\"grids\":{\"heaven\":12,\"person\":14,\"earth\":21,"
            "\"outer\":19,\"total\":32},\"classes\":{\"heaven\":\"凶\",\"person\":\"凶\",\"earth\":\"大吉\","
            "\"outer\":\"凶\",\"total\":\"大吉\"},\"threeTalents\":\"木火木\",\"threeTalentsVerdict\":\"吉\",\"score\":91}\n");
  EXPECT_NE(RunNavrelo("score 欧阳修 --json").out.find("\"surname\":\"欧阳\""), std::string::npos);
  EXPECT_NE(RunNavrelo("--json score 欧阳修 --surname 欧").out.find("\"surname\":\"欧\""), std::string::npos);
  // Each bad input exits with code 2: no name, an empty name, five characters, one character,
  // letters, and a surname that does not start the name.
  for (const char* bad : {"score", "score ''", "score 张三丰一二", "score 张", "score abc",
                          "score 张三 --surname 李"})
    EXPECT_EQ(RunNavrelo(bad).code, 2) << bad;
  // Text output prints one tab-separated label and value per line.
  EXPECT_NE(RunNavrelo("score 张三").out.find("评分\t69"), std::string::npos);
}

// Several names, or one per line of stdin with "-": one answer each, in order, each with its own
// ok; the batch is ok (exit 0) only when every answer is, and a failed name hides no other.
TEST(CliBatch, EveryNameGetsItsOwnAnswer) {
  TempFolder t;
  const auto lines = t / "names.txt";
  // The file holds a blank line, a line padded with spaces and a line of letters. empty.txt holds
  // only blank or space lines.
  std::ofstream(lines) << "张三丰\n\n  李四光  \nabc\n";
  std::ofstream(t / "empty.txt") << "\n \n";
  struct Case {
    std::string args;
    int code;
    std::vector<bool> answers;
  } cases[] = {
      {"score 张三丰 李四光", 0, {true, true}},
      {"score 张三丰 abc 李四光", 1, {true, false, true}},
      {"score - < '" + lines.string() + "'", 1, {true, true, false}},
      {"chars 张 abc", 1, {true, false}},
      {"quality 张子涵 李 --gender 女", 1, {true, false}},
  };
  // A batch with any failed answer exits with code 1, not the 2 of a single refusal. The failed
  // answers still appear in their place among the others.
  for (const auto& c : cases) {
    const auto r = RunNavrelo(c.args + " --json");
    EXPECT_EQ(r.code, c.code) << c.args;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["ok"], c.code == 0) << c.args;
    ASSERT_EQ(j["answers"].size(), c.answers.size()) << c.args << ": " << r.out;
    for (size_t i = 0; i < c.answers.size(); ++i) {
      EXPECT_EQ(j["answers"][i]["ok"], c.answers[i]) << c.args << " #" << i;
      // Each failed answer carries the code "badInput".
      if (!c.answers[i]) EXPECT_EQ(j["answers"][i]["code"], "badInput") << c.args;
    }
  }
  // The blank line is skipped and the padding trimmed, so answer 1 is 李四光.
  const auto stdinScore = nlohmann::json::parse(RunNavrelo("score - --json < '" + lines.string() + "'").out);
  EXPECT_EQ(stdinScore["answers"][1]["name"], "李四光");

  // Nothing on stdin is one refusal, not an empty batch; text answers follow one another.
  const auto none = RunNavrelo("score - --json < '" + (t / "empty.txt").string() + "'");
  // A stdin with only blank lines gives one refusal with code 2 and ok false.
  EXPECT_EQ(none.code, 2);
  EXPECT_EQ(nlohmann::json::parse(none.out)["ok"], false);
  const auto text = RunNavrelo("score 张三丰 李四光");
  EXPECT_EQ(text.code, 0);
  EXPECT_NE(text.out.find("姓名\t张三丰"), std::string::npos);
  // Text answers are separated by one blank line.
  EXPECT_NE(text.out.find("\n\n姓名\t李四光"), std::string::npos);
}

// Several reports do not overwrite one another: each name has its own folder.
TEST(CliBatch, ReportsOfSeveralNamesKeepTheirOwnFiles) {
  TempFolder root;
  // The command runs inside the temporary folder. Each answer's files.full path lies under
  // 评分报告/<name>/mzpf.htm.
  const auto r = RunNavreloIn(root.path(), "report 张子涵 张梓萱 --json");
  ASSERT_EQ(r.code, 0) << r.out;
  const auto j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["answers"].size(), 2u);
  const std::string first = j["answers"][0]["files"]["full"], second = j["answers"][1]["files"]["full"];
  EXPECT_NE(first, second);
  EXPECT_NE(first.find("评分报告/张子涵/mzpf.htm"), std::string::npos) << first;
  EXPECT_TRUE(std::filesystem::exists(first));
  EXPECT_TRUE(std::filesystem::exists(second));
}
