// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace {

struct CheckRun {
  int code;
  std::string out;
};

// Runs the build's own quality generator with `args` (a check mode) and collects what it says.
CheckRun RunCheck(const std::string& args) {
  const std::string script = std::string(NAVRELO_TEST_DATA) + "/../../data/gen_quality.py";
  FILE* p = popen(("python3 '" + script + "' " + args + " 2>&1").c_str(), "r");
  if (!p) return {-1, "popen failed"};
  std::string out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  return {WEXITSTATUS(pclose(p)), out};
}

}  // namespace

// The build-time check of data/character_meanings.tsv: each fault stops the build with a message naming it.
TEST(MeaningsCheck, EachFaultFailsNamingTheCharacter) {
  struct Case {
    const char* rows;      // after the header
    const char* required;  // characters that must have a row
    const char* named;     // in the message; nullptr: passes
  } cases[] = {
      {"子\t孩子\t健康成长\n", "子", nullptr},
      {"子\t孩子\t健康成长\n", "子涵", "涵"},
      {"子\t\t健康成长\n", "子", "子的释义空白"},
      {"子\t一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一\t健康\n", "子", "超过40字"},
      {"子\t孩子😀\t健康成长\n", "子", "不能用GBK编码"},
      {"子\t<b>孩子</b>\t健康成长\n", "子", "含标记"},
      {"子\t孩子\t健康\t成长\n", "子", "不是"},
  };
  for (const auto& c : cases) {
    navrelo::tests::TempFolder tmp;
    std::ofstream(tmp.path() / "meanings.tsv") << "字\t释义\t寓意\n" << c.rows;
    const auto [code, out] = RunCheck(std::string("--check-meanings '") + c.required + "' --meanings '" +
                                      (tmp.path() / "meanings.tsv").string() + "'");
    if (!c.named) {
      EXPECT_EQ(code, 0) << out;
      continue;
    }
    EXPECT_NE(code, 0) << c.rows;
    EXPECT_NE(out.find(c.named), std::string::npos) << c.rows << " -> " << out;
  }
}

// The build-time check of data/unwanted_words.tsv: a malformed row stops the build naming it.
TEST(UnwantedWordsCheck, EachFaultFailsNamingTheRow) {
  struct Case {
    const char* text;
    const char* named;  // in the message; nullptr: passes
  } cases[] = {
      {"# a comment\n词\t类别\n饭桶\t负面\n海尔\t品牌\n死\t疾病死亡\n", nullptr},
      {"饭桶\t负面\n", "header"},
      {"词\t类别\n饭桶\t坏话\n", "饭桶\t坏话"},
      {"词\t类别\n饭桶\n", "饭桶"},
      {"词\t类别\n饭桶\t负面\t粗俗\n", "饭桶\t负面\t粗俗"},
      {"词\t类别\n肚子很疼啊\t负面\n", "肚子很疼啊"},
      {"词\t类别\nfan桶\t负面\n", "fan桶"},
      {"词\t类别\n饭桶\t负面\n饭桶\t物品\n", "listed twice"},
  };
  for (const auto& c : cases) {
    navrelo::tests::TempFolder tmp;
    const auto file = tmp.path() / "words.tsv";
    std::ofstream(file) << c.text;
    const auto [code, out] = RunCheck("--check-words '" + file.string() + "'");
    if (!c.named) {
      EXPECT_EQ(code, 0) << out;
      continue;
    }
    EXPECT_NE(code, 0) << c.text;
    EXPECT_NE(out.find(c.named), std::string::npos) << c.text << " -> " << out;
  }
}


// The build-time check of data/character_facts.tsv: a malformed row stops the build naming its
// file and line.
TEST(CharacterFactsCheck, EachFaultFailsNamingTheLine) {
  struct Case {
    const char* text;
    const char* named;  // in the message; nullptr: passes
  } cases[] = {
      {"# facts\n字\t性别\t识读\t标准字\n剑\t男\t\t\n劒\t中\t\t剑\n萱\t女\t常见\n", nullptr},
      {"字\t性别\t识读\t标准字\n剑\t男孩\t\t\n", "f.tsv:2"},
      {"字\t性别\t识读\t标准字\n剑\t男\t很常见\t\n", "f.tsv:2"},
      {"字\t性别\t识读\t标准字\n剑\t男\t\t\n剑\t中\t\t\n", "f.tsv:3"},
      {"字\t性别\t识读\t标准字\nab\t男\t\t\n", "f.tsv:2"},
      {"字\t性别\t识读\t标准字\n劒\t中\t\t剑\n", "f.tsv:2"},                       // no row for the target
      {"字\t性别\t识读\t标准字\n剑\t中\t\t劒\n劒\t中\t\t剑\n", "f.tsv:2"},          // a chain of variants
      {"字\t性别\t识读\t标准字\n剑\t中\t\t\t多\n", "f.tsv:2"},
  };
  for (const auto& c : cases) {
    navrelo::tests::TempFolder tmp;
    const auto file = tmp.path() / "f.tsv";
    std::ofstream(file) << c.text;
    const auto [code, out] = RunCheck("--check-facts '" + file.string() + "'");
    if (!c.named) {
      EXPECT_EQ(code, 0) << out;
      continue;
    }
    EXPECT_NE(code, 0) << c.text;
    EXPECT_NE(out.find(c.named), std::string::npos) << c.text << " -> " << out;
  }
}

// The build-time check of data/given_names.tsv: each fault stops the build naming file, line and
// reason. The characters' facts, meanings and pools are small fixtures of their own.
TEST(GivenNamesCheck, EachFaultFailsNamingTheLine) {
  struct Case {
    const char* rows;    // after the header, unless it starts with "!"
    const char* where;   // file:line: in the message; nullptr: passes
    const char* reason;
  } cases[] = {
      {"# 注释\n子涵\t中\n浩然\t男\n\n浩宇\t男\n", nullptr, nullptr},
      {"!浩然\t男\n", "g.tsv:1:", "表头"},
      {"子\t男\n", "g.tsv:2:", "不是两个汉字"},
      {"子涵宇\t男\n", "g.tsv:2:", "不是两个汉字"},
      {"浩a\t男\n", "g.tsv:2:", "不是两个汉字"},
      {"浩然\t男孩\n", "g.tsv:2:", "应为男、女或中"},
      {"浩然\t\n", "g.tsv:2:", "应为男、女或中"},
      {"浩然\t男\t好\n", "g.tsv:2:", "两栏"},
      {"浩然\t男\n子涵\t中\n浩然\t女\n", "g.tsv:4:", "与第2行重复"},
      {"浩轩\t男\n", "g.tsv:2:", "“轩”在 facts.tsv 中没有一行"},
      {"崴宇\t男\n", "g.tsv:2:", "“崴”不宜入名"},
      {"峯宇\t男\n", "g.tsv:2:", "“峯”是异体字，应写作“峰”"},
      {"沐宇\t男\n", "g.tsv:2:", "“沐”不在任何名字池中"},
  };
  navrelo::tests::TempFolder tmp;
  std::filesystem::create_directories(tmp.path() / "pools");
  std::ofstream(tmp.path() / "facts.tsv") << "字\t性别\t识读\t标准字\n子\t中\n涵\t中\n浩\t男\n然\t中\n宇\t男\n"
                                             "峰\t男\n峯\t男\t\t峰\n崴\t男\n沐\t中\n";
  std::ofstream(tmp.path() / "meanings.tsv")
      << "字\t释义\t寓意\n子\t孩子\t健康成长\n涵\t包容\t涵养深厚\n浩\t水大\t胸怀宽广\n然\t如此\t自然\n"
         "宇\t屋宇\t气度恢宏\n峰\t山顶\t出类拔萃\n峯\t山顶\t出类拔萃\n崴\t扭伤\t多指脚扭伤，不宜入名\n沐\t洗\t沐浴恩泽\n";
  std::ofstream(tmp.path() / "pools" / "boy.txt") << "子涵浩然宇峰峯崴轩";
  const std::string folders = " --facts '" + (tmp.path() / "facts.tsv").string() + "' --meanings '" +
                              (tmp.path() / "meanings.tsv").string() + "' --pools '" + (tmp.path() / "pools").string() + "'";
  for (const auto& c : cases) {
    const auto file = tmp.path() / "g.tsv";
    const std::string text = c.rows[0] == '!' ? std::string(c.rows + 1) : std::string("名\t性别\n") + c.rows;
    std::ofstream(file) << text;
    const auto [code, out] = RunCheck("--check-given '" + file.string() + "'" + folders);
    if (!c.where) {
      EXPECT_EQ(code, 0) << out;
      EXPECT_NE(out.find("3 given names"), std::string::npos) << out;
      continue;
    }
    EXPECT_NE(code, 0) << text;
    EXPECT_NE(out.find(c.where), std::string::npos) << text << " -> " << out;
    EXPECT_NE(out.find(c.reason), std::string::npos) << text << " -> " << out;
  }
}
