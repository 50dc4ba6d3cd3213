// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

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

// The build-time check of data/meanings: each fault stops the build with a message naming it.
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
    std::ofstream(tmp.path() / "part1.tsv") << "字\t释义\t寓意\n" << c.rows;
    const auto [code, out] =
        RunCheck(std::string("--check-meanings '") + c.required + "' --meanings '" + tmp.path().string() + "'");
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
