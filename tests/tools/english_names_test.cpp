// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <spawn.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/temp_folder.h"
#include "text/gbk.h"
#include "text/utf8.h"
#include "tools/english_names.h"

// Declared so posix_spawnp can hand the test's own environment to the python3 child.
extern char** environ;

using namespace navrelo;
using namespace navrelo::tools;

namespace {

// Keeps only the name field of each entry, in list order, so a lookup result can be compared
// against a literal vector of names.
std::vector<std::string> names(const std::vector<EnglishName>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.name);
  return out;
}

}  // namespace

// 伟 gives the key letter W, and the male list for W must hold exactly these twenty names in this
// order.
TEST(EnglishNames, WeiListsTheTwentyMaleWNames) {
  auto letter = EnglishKeyLetter("伟");
  ASSERT_EQ(letter, 'W');
  auto male = EnglishNamesStartingWith(true, *letter);
  EXPECT_EQ(names(male), (std::vector<std::string>{"Wade", "Walker", "Walter", "Ward", "Warner", "Wayne", "Webb",
                                                   "Webster", "Wendell", "Werner", "Wilbur", "Will", "William",
                                                   "Willie", "Winfred", "Winston", "Woodrow", "Wordsworth",
                                                   "Wright", "Wythe"}));
  // Index 12 is William: counting from 0, Wade is 0, Wilbur is 10, Will is 11 and William is 12.
  EXPECT_EQ(male[12].chinese, "威廉");
  // A carried line is the name, the Chinese transcription, the origin and the meaning joined with
  // no separator.
  EXPECT_EQ(male[12].line, "William威廉" + male[12].origin + male[12].meaning);
  // The other sex gives its own list.
  EXPECT_EQ(names(EnglishNamesStartingWith(false, 'W')),
            (std::vector<std::string>{"Wallis", "Wanda", "Wendy", "Winifred", "Winnie"}));
}

TEST(EnglishNames, KeyLetterIsUpperCaseWithoutToneMarks) {
  struct Case {
    const char* given;
    std::optional<char> letter;
  };
  // A multi-character name takes its first character, surrounding spaces are ignored, Latin input
  // is upper-cased, and punctuation or an empty string yields no letter.
  const Case cases[] = {{"伟", 'W'},   {"子涵", 'Z'}, {"安", 'A'}, {"欧", 'O'}, {"恩", 'E'},
                        {" 伟 ", 'W'}, {"amy", 'A'},  {"·", std::nullopt}, {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(EnglishKeyLetter(c.given), c.letter) << c.given;
  // The comparison is byte for byte: a lower-case key matches nothing.
  EXPECT_TRUE(EnglishNamesStartingWith(true, 'w').empty());
}

// Each list is carried as GBK text with CR LF line ends, and every parsed entry must match its
// line.
TEST(EnglishNames, CarriedListsHoldEveryNameInGbkWithCrLf) {
  for (bool male : {true, false}) {
    SCOPED_TRACE(male ? "male" : "female");
    const auto& entries = EnglishNames(male);
    // Each sex has a fixed entry count: 499 for male and 390 for female.
    EXPECT_EQ(entries.size(), male ? 499u : 390u);
    std::string_view list = EnglishNameList(male);
    // The GBK bytes are decoded to UTF-8 before they are split, so each piece can be compared with
    // the UTF-8 line of its entry.
    std::vector<std::string> lines = text::split(text::gbkToUtf8(list), "\r\n");
    if (male) {
      // Only the male list has a final CR LF, so only its split leaves an empty last piece to
      // drop; the female list ends without one.
      ASSERT_EQ(lines.back(), "");  // the male list ends with CR LF
      lines.pop_back();
    }
    ASSERT_EQ(lines.size(), entries.size());
    std::set<char> letters;
    for (size_t i = 0; i < entries.size(); ++i) {
      const auto& e = entries[i];
      EXPECT_EQ(lines[i], e.line);
      // Encoding to GBK, decoding and encoding again must give the same bytes, which shows that
      // every character of the line survives GBK.
      EXPECT_EQ(text::utf8ToGbk(text::gbkToUtf8(text::utf8ToGbk(e.line))), text::utf8ToGbk(e.line));
      EXPECT_FALSE(e.name.empty() || e.chinese.empty() || e.origin.empty() || e.meaning.empty()) << e.name;
      EXPECT_TRUE(e.name[0] >= 'A' && e.name[0] <= 'Z') << e.name;
      // First letters never decrease, so each letter's names form one contiguous group, which
      // EnglishNamesStartingWith relies on.
      if (i) EXPECT_LE(entries[i - 1].name[0], e.name[0]) << e.name;
      letters.insert(e.name[0]);
    }
    // Every letter A to Z starts at least one name in each list.
    EXPECT_EQ(letters.size(), 26u);
  }
  // Spot counts for sparse letters: X and Q differ between the male and female lists.
  EXPECT_EQ(EnglishNamesStartingWith(true, 'X').size(), 1u);
  EXPECT_EQ(EnglishNamesStartingWith(true, 'Q').size(), 5u);
  EXPECT_EQ(EnglishNamesStartingWith(false, 'Q').size(), 2u);
  EXPECT_EQ(EnglishNamesStartingWith(false, 'X').size(), 3u);
}

TEST(EnglishNames, CorrectedSpellingsAreShown) {
  std::set<std::string> male, female;
  for (const auto& e : EnglishNames(true)) male.insert(e.name);
  for (const auto& e : EnglishNames(false)) female.insert(e.name);
  for (const char* n : {"Edwin", "Hamilton", "Ralph", "Curtis", "Gregory", "Terence"}) EXPECT_TRUE(male.count(n)) << n;
  // The misspelt forms must be absent, so a list holding both spellings would still fail.
  for (const char* n : {"Edwiin", "Hamiltion", "Ralap", "Curitis", "Gregary", "Ternence"}) EXPECT_FALSE(male.count(n)) << n;
  for (const char* n : {"Blythe", "Brenda", "Stella", "Philippa"}) EXPECT_TRUE(female.count(n)) << n;
  for (const char* n : {"Bblythe", "Breenda", "Setlla", "Philipppa", "Veromca"}) EXPECT_FALSE(female.count(n)) << n;
}

// The build-time check refuses a damaged list: the generator is run on faulty copies.
TEST(EnglishNames, GeneratorRefusesFaultyLists) {
  // The repository root is taken to be two levels above NAVRELO_TEST_DATA, and the generator
  // script and its TSV source are located from that root.
  const std::filesystem::path root = std::filesystem::path(NAVRELO_TEST_DATA).parent_path().parent_path();
  const auto script = root / "data" / "gen_english_names.py";
  std::ifstream in(root / "data" / "texts" / "english_names.tsv");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string good = ss.str();
  tests::TempFolder tmp;

  // Writes the content to names.tsv, runs the generator on it with out.inc as output, and returns
  // its exit status, or -1 if the spawn fails or the child does not exit normally.
  auto runOn = [&](const std::string& content) {
    std::ofstream(tmp / "names.tsv", std::ios::binary) << content;
    std::string a0 = "python3", a1 = script.string(), a2 = (tmp / "names.tsv").string(), a3 = (tmp / "out.inc").string();
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The child's stderr goes to /dev/null, so the expected complaints about the faulty copies
    // stay out of the test output.
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "python3", &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // Copies the good text and replaces the first occurrence of the fragment; the EXPECT flags a
  // fragment that no longer appears in the TSV.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    size_t p = s.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    return s.replace(p, from.size(), to);
  };

  // The unchanged source must pass and write its output, so a nonzero exit below comes from the
  // fault and not from the setup.
  ASSERT_EQ(runOn(good), 0);
  EXPECT_TRUE(std::filesystem::exists(tmp / "out.inc"));
  // Rows are tab-separated as sex, name, Chinese, origin and meaning; each fault makes a single
  // edit, such as dropping the Wythe row, adding an emoji, putting an A name after the Z group, or
  // merging two fields.
  const std::pair<const char*, std::string> faults[] = {
      {"a name missing", replaced("男\tWythe\t威思\t古英语\t柳树\n", "")},
      {"an empty meaning", replaced("\t古英语\t柳树\n", "\t古英语\t\n")},
      {"a character outside GBK", replaced("\t柳树\n", "\t柳树😀\n")},
      {"a broken letter group", replaced("男\tZiv\t", "男\tAziv\t")},
      {"a lower-case name", replaced("男\tZiv\t", "男\tziv\t")},
      {"a missing field", replaced("\t古英语\t柳树\n", "\t古英语柳树\n")},
  };
  for (const auto& [what, content] : faults) EXPECT_NE(runOn(content), 0) << what;
}
