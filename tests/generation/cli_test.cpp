// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "db/database.h"
#include "db/statements.h"
#include "support/temp_folder.h"

namespace {

struct Result {
  int code;
  std::string out;
  std::string err;
};

// Runs the built binary through the shell. The data root and the stderr file are quoted; `args` is
// pasted as it stands, so callers quote their own values (for example '' for an empty one).
// Standard output is read from the pipe, standard error from the file, and the exit code comes
// from pclose.
Result Navrelo(const navrelo::tests::TempFolder& root, const std::string& args) {
  const std::string errFile = (root.path() / "stderr.txt").string();
  std::string cmd = std::string(NAVRELO_BINARY) + " --data-root '" + root.path().string() + "' " + args + " 2>'" +
                    errFile + "'";
  Result r{0, "", ""};
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  // pclose waits for the process, and WEXITSTATUS extracts its exit code from the returned status.
  r.code = WEXITSTATUS(pclose(p));
  // The stderr file is written by the shell redirect. If it cannot be opened, `err` stays empty.
  if (FILE* e = fopen(errFile.c_str(), "r")) {
    while ((n = fread(buf.data(), 1, buf.size(), e)) > 0) r.err.append(buf.data(), n);
    fclose(e);
  }
  return r;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  // Matches are counted without overlap: the search resumes after each one, so "aa" occurs twice
  // in "aaaa".
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

navrelo::db::Database OpenStored(const navrelo::tests::TempFolder& root) {
  // This is the database in which the binary stores generated names under the data root.
  return navrelo::db::Database::open(root.path() / "vaviza" / "data" / "newdata.dll");
}

}  // namespace

TEST(CliGenerate, JsonRunStoresAndRepeatsWithTheSameSeed) {
  navrelo::tests::TempFolder root;
  const std::string args =
      "generate --surname 张 --gender 男 --length 三字 --mode 经典 --attempts 50 --seed 7 --no-quality --json";
  Result a = Navrelo(root, args);
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_TRUE(a.out.starts_with("{\"ok\":true,\"mode\":\"经典\",\"planned\":50,\"attempts\":50,\"accepted\":")) << a.out;
  EXPECT_NE(a.out.find(",\"rows\":[{\"number\":1,\"name\":\"张"), std::string::npos) << a.out;
  // Each result row carries one "number" key, so the count of that key is the row count.
  const size_t rows = Count(a.out, "\"number\"");
  EXPECT_NE(a.out.find("\"accepted\":" + std::to_string(rows) + ","), std::string::npos);
  EXPECT_GT(rows, 40u);
  // The database is new, so every listed name is newly stored.
  EXPECT_NE(a.out.find("\"stored\":" + std::to_string(rows)), std::string::npos);  // fresh database
  {
    auto d = OpenStored(root);
    EXPECT_EQ(navrelo::db::countNames(d), static_cast<int64_t>(rows));
    // The stored rows must carry the run's mode and surname in their columns.
    auto st = d.prepare("SELECT count(*) FROM 生成名字 WHERE 模式 = '经典' AND 姓氏 = '张'");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.integer(0), static_cast<int64_t>(rows));
  }
  // Same seed, same names: listed again, nothing new stored.
  Result b = Navrelo(root, args);
  ASSERT_EQ(b.code, 0);
  // Everything before the closing "stored" count must match byte for byte. Only that count may
  // differ.
  EXPECT_EQ(b.out.substr(0, b.out.rfind("\"stored\"")), a.out.substr(0, a.out.rfind("\"stored\"")));
  EXPECT_NE(b.out.find("\"stored\":0}"), std::string::npos);
}

// Quality is on in a new folder: good names first, numbered in that order. Turned off on the
// profile page (navrelo.ini) or with --no-quality, the run is the plain run byte for byte.
TEST(CliGenerate, GoodNamesFirstUnlessTurnedOff) {
  navrelo::tests::TempFolder root;
  const std::string args = "generate --surname 王 --gender 女 --length 三字 --attempts 300 --seed 5";
  Result on = Navrelo(root, args + " --json");
  ASSERT_EQ(on.code, 0) << on.err;
  Result plain = Navrelo(root, args + " --no-quality");
  ASSERT_EQ(plain.code, 0) << plain.err;
  EXPECT_NE(on.out, plain.out);
  // Good names first: every 好 before every 可, and no 慎用 at all.
  std::vector<std::string> verdicts;
  // For each listed name the test runs the quality command with the same gender. It then keeps the
  // three bytes after "品质\t", which hold one CJK character in UTF-8.
  for (size_t p = on.out.find("\"name\":\""); p != std::string::npos; p = on.out.find("\"name\":\"", p + 1)) {
    const size_t b = p + std::string("\"name\":\"").size();
    Result q = Navrelo(root, "quality " + on.out.substr(b, on.out.find('"', b) - b) + " --gender 女");
    verdicts.push_back(q.out.substr(q.out.find("品质\t") + std::string("品质\t").size(), 3));
  }
  ASSERT_GT(verdicts.size(), 100u);
  // Only the first character of 慎用 is compared, because only three bytes were kept.
  EXPECT_EQ(std::count(verdicts.begin(), verdicts.end(), std::string("慎用").substr(0, 3)), 0);
  // With this comparator, is_sorted fails only if a 好 follows something that is not 好. That is the
  // rule "every 好 first".
  EXPECT_TRUE(std::is_sorted(verdicts.begin(), verdicts.end(), [](const std::string& a, const std::string& b) {
    return a == "好" && b != "好";
  }));
  // This setting turns quality off through the ini file. It is written after the two runs above so
  // that they still see the default of a new folder.
  std::ofstream(root.path() / "vaviza" / "data" / "navrelo.ini") << "[生成]\n跳过品质不合格的名字=否\n";
  Result off = Navrelo(root, args);
  ASSERT_EQ(off.code, 0) << off.err;
  // The same rows; only the closing count of newly stored names differs (they are stored now).
  auto rows = [](const std::string& out) { return out.substr(0, out.rfind("\n尝试")); };
  EXPECT_TRUE(rows(off.out) == rows(plain.out));
  // If the marker were missing, rfind would return npos and the whole output would be compared.
  // This check proves that the cut happened.
  EXPECT_NE(rows(plain.out).size(), plain.out.size());
}

TEST(CliGenerate, SettingsAreCheckedLikeTheProfileSave) {
  navrelo::tests::TempFolder root;
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--surname 欧阳 --length 二字", "复姓不可选择总长为两个字的名字"},
      {"--surname 欧阳 --length 四字 --fixed 4:玉", "复姓取四字名字时，不可指定名字的第四个字"},
      {"--surname 欧阳 --length 三字 --fixed 2:玉", "复姓时，不可指定名字的第2个字"},
      {"--surname 司马相 --length 三字", "姓氏不能超过两个汉字"},
      {"--surname ' ' --length 三字", "请输入姓氏"},
      {"--surname 张 --length 三字 --fixed 2:玉兰", "勾选自定义某字时，请输入一个汉字"},
      {"--surname 张 --length 二字 --fixed 3:玉", "名字总长为二字时，不可自定义第3或第4个字"},
      {"--surname 张 --length 二字 --elements 金水", "可包含五行个数超过名字总个数，请重新选择！"},
      {"--surname 张 --mode 诗词", ""},
      {"--surname 张 --length 五字", ""},
  };
  // Every invalid setting must exit with code 2. Where a message is given, it must appear on
  // standard error; an empty message checks only the code.
  for (const auto& c : cases) {
    Result r = Navrelo(root, std::string("generate --attempts 5 ") + c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    if (*c.message) EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
  }
  // 欧阳 with 三字 and position 3 is a valid profile.
  EXPECT_EQ(Navrelo(root, "generate --surname 欧阳 --length 三字 --fixed 3:玉 --attempts 5").code, 0);
}

TEST(CliPairs, PoetryAndCombination) {
  navrelo::tests::TempFolder root;
  // Four characters give 4 × 4 = 16 pairs, doubles included: 张生生 first, 张花花 last.
  Result p = Navrelo(root, "poetry --surname 张 --chars 生如夏花 --no-quality --json");
  ASSERT_EQ(p.code, 0) << p.err;
  EXPECT_EQ(Count(p.out, "\"number\""), 16u);
  EXPECT_NE(p.out.find("\"number\":1,\"name\":\"张生生\""), std::string::npos);
  EXPECT_NE(p.out.find("\"number\":16,\"name\":\"张花花\""), std::string::npos);
  EXPECT_TRUE(p.out.starts_with("{\"ok\":true,\"mode\":\"诗词\",\"planned\":16,\"attempts\":16,"));

  // The letters and digits drop out, leaving 子涵 and 2 × 2 = 4 pairs, all four stored in the new
  // folder.
  Result c = Navrelo(root, "combine --surname 李 '子涵abc123' --no-quality --json");
  ASSERT_EQ(c.code, 0) << c.err;
  EXPECT_EQ(Count(c.out, "\"number\""), 4u);
  EXPECT_NE(c.out.find("\"stored\":4}"), std::string::npos);
  // The seven characters of this text give 7 × 7 = 49 pairs.
  EXPECT_EQ(Count(Navrelo(root, "combine --surname 李 在此输入自选字 --no-quality --json").out, "\"number\""), 49u);
  // Nothing to pair is refused, never an empty list with exit 0.
  Result empty = Navrelo(root, "combine --surname 李 --json");
  EXPECT_EQ(empty.code, 2);
  EXPECT_EQ(Count(empty.out, "\"number\""), 0u);

  // Quality is on in a new data folder: a combination keeps the good pairs, reviewed names first.
  Result q = Navrelo(root, "combine --surname 李 --gender 女 涵梓 --json");
  ASSERT_EQ(q.code, 0) << q.err;
  EXPECT_NE(q.out.find("\"number\":1,\"name\":\"李梓涵\""), std::string::npos) << q.out;
  EXPECT_EQ(q.out.find("李涵涵"), std::string::npos);  // doubled: 可
  EXPECT_EQ(Navrelo(root, "combine --surname 李 --gender 未知 涵梓").code, 2);

  // Empty characters are refused with exit 2 and the message below.
  Result none = Navrelo(root, "poetry --surname 张 --chars ''");
  EXPECT_EQ(none.code, 2);
  EXPECT_NE(none.err.find("您没有选择诗词！"), std::string::npos);
}

TEST(CliPairs, PoetryFromANamedPoemListsItsWordsFirst) {
  navrelo::tests::TempFolder root;
  // Six picked characters give 6 × 6 = 36 pairs.
  Result p = Navrelo(root, "poetry --surname 张 --chars 沧海云帆长风 --poem 李白/行路难 --no-quality --json");
  ASSERT_EQ(p.code, 0) << p.err;
  EXPECT_EQ(Count(p.out, "\"number\""), 36u);
  // 行路难 is found as the start of 行路难三首一; its words lead in the order of the poem.
  size_t last = 0;
  for (std::string row : {"\"number\":1,\"name\":\"张长风\"", "\"source\":\"李白《行路难三首一》：长风破浪会有时\"",
                          "\"number\":2,\"name\":\"张云帆\"", "\"source\":\"李白《行路难三首一》：直挂云帆济沧海\"",
                          "\"number\":3,\"name\":\"张沧海\"", "\"number\":4,\"name\":\"张沧沧\"",
                          "\"source\":\"\"", "\"poem\":{\"poet\":\"李白\",\"title\":\"行路难三首一\"}"}) {
    // Each row must be found at or after the previous match. This checks the order of the listed
    // rows as well as their presence.
    const size_t at = p.out.find(row, last);
    ASSERT_NE(at, std::string::npos) << row;
    last = at;
  }
  // With quality on the poem's own words stay (长 is seldom in names and 长风 no word of the
  // lexicon, so it goes), pairs that mean nothing (张沧沧, 张风长) go.
  Result good = Navrelo(root, "poetry --surname 张 --chars 沧海云帆长风 --poem 李白/行路难 --gender 男 --json");
  ASSERT_EQ(good.code, 0) << good.err;
  for (const char* kept : {"\"number\":1,\"name\":\"张云帆\"", "\"number\":2,\"name\":\"张沧海\""})
    EXPECT_NE(good.out.find(kept), std::string::npos) << kept << good.out;
  for (const char* dropped : {"张沧沧", "张风长", "张长风"}) EXPECT_EQ(good.out.find(dropped), std::string::npos) << dropped;

  Result text = Navrelo(root, "poetry --surname 张 --chars 长风 --poem 李白/行路难 --no-quality");
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_TRUE(text.out.starts_with("序号\t名字\t汉字拼音\t汉字五行\t汉字笔画\t康熙笔画\t五格\t评分\t出处\n1\t张长风\t"));
  // The text form ends a row with its source. The next row, 张长长, follows on a new line.
  EXPECT_NE(text.out.find("\t李白《行路难三首一》：长风破浪会有时\n2\t张长长\t"), std::string::npos);

  // A poem that cannot be named is refused, in JSON too, and nothing is stored.
  struct Bad {
    const char* poem;
    const char* message;
  } bad[] = {{"李白", "诗人/诗名"}, {"/行路难", "诗人/诗名"}, {"李白/", "诗人/诗名"}, {"''", "诗人/诗名"},
             {"李白/无此诗篇", "未找到诗词：李白《无此诗篇》"}, {"无名氏甲/行路难", "未找到诗词"}};
  for (const auto& b : bad) {
    // The poem argument is appended last and unquoted, so ''' in the table reaches the program as
    // an empty value.
    Result r = Navrelo(root, std::string("poetry --surname 王 --chars 长风 --json --poem ") + b.poem);
    EXPECT_EQ(r.code, 2) << b.poem;
    EXPECT_TRUE(r.out.starts_with("{\"ok\":false")) << b.poem << r.out;
    EXPECT_NE(r.err.find(b.message), std::string::npos) << b.poem << r.err;
  }
  // None of the refused runs under 王 may have stored a name in 诗词 mode.
  auto d = OpenStored(root);
  EXPECT_TRUE(navrelo::db::namesOfSurnameAndMode(d, "王", "诗词").empty());
}

TEST(CliPairs, ReportNamesThePoemLineOfTheGivenName) {
  navrelo::tests::TempFolder root;
  Result r = Navrelo(root, "report 张长风");
  ASSERT_EQ(r.code, 0) << r.err;
  // The source line follows the line that ends in "xsqy.htm". The search includes that newline so
  // the match lands right at "出处：".
  const size_t at = r.out.find("xsqy.htm\n出处：");
  ASSERT_NE(at, std::string::npos) << r.out;
  const std::string line = r.out.substr(at + std::string("xsqy.htm\n出处：").size());
  EXPECT_NE(line.find("》："), std::string::npos) << line;
  EXPECT_NE(line.find("长风", line.find("》：")), std::string::npos) << line;
  Result j = Navrelo(root, "report 张长风 --json");
  // `line` still ends with the output's newline, which the JSON value does not have, so it is cut
  // off.
  EXPECT_NE(j.out.find("\"source\":\"" + line.substr(0, line.size() - 1) + "\""), std::string::npos) << j.out;
  // A name with no poem line gets an empty source, not a missing key.
  Result none = Navrelo(root, "report 张子涵 --json");
  EXPECT_NE(none.out.find("\"source\":\"\""), std::string::npos) << none.out;
}

TEST(CliPoems, PoetsTitlesAndOnePoemFromTheCarriedDatabase) {
  navrelo::tests::TempFolder root;
  Result poets = Navrelo(root, "poems dynasty 唐");
  ASSERT_EQ(poets.code, 0) << poets.err;
  EXPECT_NE(poets.out.find("\t李白\n"), std::string::npos);
  EXPECT_TRUE(poets.out.starts_with("1\t"));
  Result titles = Navrelo(root, "poems poet 李白 --json");
  ASSERT_EQ(titles.code, 0);
  EXPECT_TRUE(titles.out.starts_with("{\"ok\":true,\"poet\":\"李白\",\"fallback\":false,\"titles\":[")) << titles.out.substr(0, 200);
  Result poem = Navrelo(root, "poems poem 李白 静夜思 --json");
  ASSERT_EQ(poem.code, 0);
  // The first box of 静夜思 sits at left 2, top 6: the LayoutPoem offsets with an origin of 0.
  EXPECT_NE(poem.out.find("\"boxes\":[{\"char\":\"床\",\"phrase\":1,\"index\":1,\"left\":2,\"top\":6}"), std::string::npos)
      << poem.out.substr(0, 400);
  Result bad = Navrelo(root, "poems");
  EXPECT_EQ(bad.code, 2);
}

TEST(CliGenerate, SavedProfileIsTheBaseAndOptionsOverrideIt) {
  navrelo::tests::TempFolder root;
  ASSERT_EQ(Navrelo(root, "profile save 姓氏=欧阳 几个字=四字 性别=女").code, 0);
  Result r = Navrelo(root, "generate --attempts 20 --seed 1 --json");
  ASSERT_EQ(r.code, 0) << r.err;
  // Every listed name must start with the saved compound surname, so the profile's 姓氏 is used.
  EXPECT_EQ(Count(r.out, "\"name\":\"欧阳"), Count(r.out, "\"number\""));
  EXPECT_GT(Count(r.out, "\"number\""), 0u);
  // Four characters: three "-" in every 汉字五行 text.
  const size_t p = r.out.find("\"elements\":\"");
  ASSERT_NE(p, std::string::npos);
  // Only the first row's elements text is measured. Four characters give three '-' separators.
  EXPECT_EQ(Count(r.out.substr(p, r.out.find("\",", p) - p), "-"), 3u);
  // Overridden, the saved compound surname no longer meets the rule of 二字.
  EXPECT_EQ(Navrelo(root, "generate --length 二字 --attempts 5").code, 2);
  EXPECT_EQ(Navrelo(root, "generate --surname 王 --length 二字 --attempts 5").code, 0);
}
