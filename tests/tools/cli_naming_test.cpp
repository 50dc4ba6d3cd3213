// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/run_navrelo.h"
#include "support/temp_folder.h"

using namespace navrelo::tests;
using nlohmann::json;

namespace {

// One data folder for the file: the first command writes its database.
const std::filesystem::path& root() {
  // The function-local static is made on first call and removed at program exit. Every test here
  // therefore shares one data root and the database its first command writes.
  static TempFolder folder;
  return folder.path();
}

}  // namespace

TEST(CliEnglish, ListsTheNamesOfTheKeyLetterAsJson) {
  // The JSON form lists 20 names for W, the letter derived from 伟. Entry 12 must be William with
  // its Chinese form, origin and meaning filled in.
  CliResult r = RunNavreloIn(root(), "english --given 伟 --sex 男 --json");
  ASSERT_EQ(r.code, 0);
  json j = json::parse(r.out);
  EXPECT_EQ(j["letter"], "W");
  ASSERT_EQ(j["names"].size(), 20u);
  EXPECT_EQ(j["names"][12]["name"], "William");
  EXPECT_EQ(j["names"][12]["chinese"], "威廉");
  EXPECT_FALSE(j["names"][12]["origin"].get<std::string>().empty());
  EXPECT_FALSE(j["names"][12]["meaning"].get<std::string>().empty());

  CliResult text = RunNavreloIn(root(), "english --given 伟 --sex 女");
  ASSERT_EQ(text.code, 0);
  EXPECT_EQ(text.out.rfind("Wallis", 0), 0u);
  // The plain-text list for 女 begins with Wallis and holds exactly five newline-ended lines.
  EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 5);
}

TEST(CliEnglish, RefusesMissingOrWrongInput) {
  // Each list must exit with 2: no given name, no sex, a sex other than 男 or 女, a given name that
  // is only a middle dot, or an unknown switch.
  for (const char* args : {"english --sex 男", "english --given 伟", "english --given 伟 --sex 中",
                           "english --given · --sex 男", "english --given 伟 --sex 男 --colour red"})
    EXPECT_EQ(RunNavreloIn(root(), args).code, 2) << args;
  // Even when refused, --json output parses as an object with ok false and a non-empty error.
  CliResult r = RunNavreloIn(root(), "english --sex 男 --json");
  EXPECT_EQ(r.code, 2);
  json j = json::parse(r.out);
  EXPECT_EQ(j["ok"], false);
  EXPECT_FALSE(j["error"].get<std::string>().empty());
}

// Two runs with the same seed must give byte-identical output.
TEST(CliNickname, SeededRunsRepeatAndShowTheListColumns) {
  CliResult a = RunNavreloIn(root(), "nickname --pattern AA --count 12 --seed 42 --surname 张 --json");
  CliResult b = RunNavreloIn(root(), "nickname --pattern AA --count 12 --seed 42 --surname 张 --json");
  ASSERT_EQ(a.code, 0);
  EXPECT_EQ(a.out, b.out);
  json j = json::parse(a.out);
  ASSERT_EQ(j["rows"].size(), 12u);
  for (const auto& row : j["rows"]) {
    for (const char* key : {"number", "nickname", "pinyin", "elements", "strokes", "total", "comment", "luck"})
      EXPECT_TRUE(row.contains(key)) << key;
    // AA: the character twice, its count twice; the total adds 张's 11.
    std::string strokes = row["strokes"], nickname = row["nickname"];
    // stoi reads the leading count and stops at '+'. For example, a character of 8 strokes must
    // give "8+8=16" and a total of 16 + 11 = 27.
    int s = std::stoi(strokes);
    EXPECT_EQ(strokes, std::to_string(s) + "+" + std::to_string(s) + "=" + std::to_string(2 * s));
    EXPECT_EQ(row["total"], 2 * s + 11);
    // The first half of the UTF-8 bytes must equal the second half, which holds when one character
    // is written twice.
    EXPECT_EQ(nickname.substr(0, nickname.size() / 2), nickname.substr(nickname.size() / 2));
  }
  CliResult text = RunNavreloIn(root(), "nickname --pattern A儿 --count 3 --surname 张");
  ASSERT_EQ(text.code, 0);
  // The text form starts with this tab-separated header line. With three rows after it, the output
  // holds four newlines.
  EXPECT_EQ(text.out.rfind("序号\t小名\t读音\t五行\t康熙笔画\t评价\t吉凶\n", 0), 0u);
  EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 4);
}

TEST(CliNickname, CustomNicknameGivesOneRow) {
  CliResult r = RunNavreloIn(root(), "nickname --custom 贝贝 --surname 张 --json");
  ASSERT_EQ(r.code, 0);
  json answer = json::parse(r.out);
  EXPECT_EQ(answer["custom"], "贝贝");
  ASSERT_EQ(answer["rows"].size(), 1u);
  const json& j = answer["rows"][0];
  EXPECT_EQ(j["number"], 1);
  EXPECT_EQ(j["nickname"], "贝贝");
  // 贝 counts 7 strokes, so 7+7=14, and adding 张's 11 gives 25. With four characters the total is
  // null and strokes is empty.
  EXPECT_EQ(j["strokes"], "7+7=14");
  EXPECT_EQ(j["total"], 25);
  EXPECT_FALSE(j["comment"].get<std::string>().empty());  // the 81-number text of 25
  json four = json::parse(RunNavreloIn(root(), "nickname --custom 贝贝宝宝 --surname 张 --json").out)["rows"][0];
  EXPECT_TRUE(four["total"].is_null());
  EXPECT_EQ(four["strokes"], "");
}

// A fresh root has no profile, so a missing --surname is refused with 2. After profile save 姓氏=张
// the same custom nickname totals 25, as it does with --surname 张.
TEST(CliNickname, SurnameComesFromTheProfileOrIsRequired) {
  TempFolder fresh;
  CliResult none = RunNavreloIn(fresh.path(), "nickname --pattern AA --json");
  EXPECT_EQ(none.code, 2);
  EXPECT_EQ(json::parse(none.out)["ok"], false);
  ASSERT_EQ(RunNavreloIn(fresh.path(), "profile save 姓氏=张").code, 0);
  CliResult saved = RunNavreloIn(fresh.path(), "nickname --custom 贝贝 --json");
  ASSERT_EQ(saved.code, 0);
  EXPECT_EQ(json::parse(saved.out)["rows"][0]["total"], 25);
}

TEST(CliNickname, RefusesBadInput) {
  // Each list must exit with 2: no pattern or custom text, pattern AB, both pattern and custom,
  // count 0 or x, seed -x, a Latin custom nickname, or a Latin surname.
  for (const char* args : {"nickname --surname 张", "nickname --pattern AB --surname 张",
                           "nickname --pattern AA --custom 贝贝 --surname 张", "nickname --pattern AA --count 0 --surname 张",
                           "nickname --pattern AA --count x --surname 张", "nickname --pattern AA --seed -x --surname 张",
                           "nickname --custom Bob --surname 张", "nickname --custom 贝贝 --surname Li"})
    EXPECT_EQ(RunNavreloIn(root(), args).code, 2) << args;
}
