// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "db/schema.h"
#include "db/statements.h"
#include "names/name_lists.h"
#include "support/temp_folder.h"

using namespace navrelo;
using navrelo::tests::TempFolder;

namespace {

// Builds a record whose columns are the same apart from name, score, mode and surname, so tests
// can tell rows apart by name alone.
db::NameRecord rec(const char* name, int score, const char* mode, const char* surname = "张") {
  db::NameRecord r;
  r.name = name;
  r.pinyin = "zhang zi ";
  r.elements = "火-水-水";
  r.strokes = "7-3-11";
  r.kangxi = "11-3-12";
  r.grids = "12,14,15,13,26";
  r.score = score;
  r.mode = mode;
  r.surname = surname;
  return r;
}

// Column 1 of a list row is the name; column 0 holds the ordinal text.
std::vector<std::string> namesOf(const std::vector<names::ListRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r[1]);
  return out;
}

class NameListsTest : public ::testing::Test {
 protected:
  // Each test starts from four 张 names (scores 60, 90, 75, 90, in this insertion order) and one 李
  // name, so surname selection and tie order can be checked.
  void SetUp() override {
    db::createSchema(d);
    db::insertNames(d, {rec("张甲", 60, "经典"), rec("张乙", 90, "明星"), rec("张丙", 75, "高分"),
                        rec("张丁", 90, "经典"), rec("李甲", 99, "经典", "李")});
  }
  // tmp must come before d, because members initialise in declaration order and d's file lies
  // inside tmp.
  TempFolder tmp;
  db::Database d = db::Database::open(tmp / "newdata.dll");
};

}  // namespace

TEST_F(NameListsTest, SuperFilterSelectionIsAboveTheMinimumBestFirst) {
  std::vector<std::string> got;
  names::SuperFilterOptions o;  // no switch ticked, minimum "60"
  // The surname is passed with a leading blank and still selects the 张 rows, while 李甲 at 99 is
  // never listed.
  const auto n = names::RunSuperFilter(d, " 张", names::SuperFilter(o), CancelToken{},
                                       [&](int, const db::NameRecord& r) { got.push_back(r.name); });
  EXPECT_EQ(n.value(), 3);
  EXPECT_EQ(got, (std::vector<std::string>{"张乙", "张丁", "张丙"}));  // 60 excluded, ties by insertion
  got.clear();
  o.minScore = "0";
  o.onlyMode = true;
  o.modeWord = "经典";
  // With the floor at 0 and the mode switch on, only the 经典 rows of 张 remain, best first.
  EXPECT_TRUE(names::RunSuperFilter(d, "张", names::SuperFilter(o), CancelToken{},
                                    [&](int, const db::NameRecord& r) { got.push_back(r.name); }));
  EXPECT_EQ(got, (std::vector<std::string>{"张丁", "张甲"}));
}

TEST_F(NameListsTest, BothScanPlansGiveTheSameRowsInTheSameOrder) {
  // Forty extra rows score 70, 71 or 72 by i % 3, which makes 44 张 rows above the floor of 0.
  for (int i = 0; i < 40; ++i) db::insertName(d, rec(("张" + std::to_string(i)).c_str(), 70 + i % 3, "经典"));
  for (auto plan : {names::ScanPlan::ScoreOrder, names::ScanPlan::TableOrder}) {
    std::vector<std::string> got;
    names::SuperFilterOptions o;
    o.minScore = "0";
    EXPECT_TRUE(names::RunSuperFilter(
        d, "张", names::SuperFilter(o), CancelToken{},
        [&](int n, const db::NameRecord& r) { got.push_back(std::to_string(n) + r.name); }, plan));
    ASSERT_EQ(got.size(), 44u);
    EXPECT_EQ(got[0], "1张乙");
    EXPECT_EQ(got[3], "4张2");  // score 72, ties in insertion order: 2, 5, 8 ...
    EXPECT_EQ(got[4], "5张5");
    std::vector<long> counts;
    names::NumerologyFilterOptions no;
    // The grid lists and talents match every record's grids 12,14,15,13,26 and elements 火-水-水.
    no.ren = no.di = no.wai = no.zong = "14,15,13,26,";
    no.talents = "火水水,";
    CancelToken cancel;
    const auto listed = names::RunNumerologyFilter(
        d, "张", names::NumerologyFilter(no), cancel, [](int, const db::NameRecord&) {},
        [&](long n) {
          counts.push_back(n);
          // Cancelling when progress reaches 30 must stop both plans at exactly 30 reports.
          if (n == 30) cancel.cancel();
        },
        plan);
    EXPECT_EQ(counts.size(), 30u);
    EXPECT_LE(listed.value(), 2);
  }
}

TEST_F(NameListsTest, SortsAttributesAndDeletes) {
  // ScoreSortedList keeps only the rows of the given mode.
  EXPECT_EQ(namesOf(names::ScoreSortedList(d, "张", "明星").value()), (std::vector<std::string>{"张乙"}));
  auto all = names::AttributesList(d, "张").value();
  EXPECT_EQ(namesOf(all), (std::vector<std::string>{"张乙", "张丁", "张丙", "张甲"}));
  EXPECT_EQ(all[3], (names::ListRow{"4", "张甲", "zhang zi ", "火-水-水", "7-3-11", "11-3-12", "12,14,15,13,26", "60"}));
  // The copy text leaves out the ordinal and the pinyin, puts two blanks before each remaining
  // field and ends with CR LF.
  EXPECT_EQ(names::CelebrityCopyText({all[3]}), "  张甲  火-水-水  7-3-11  11-3-12  12,14,15,13,26  60\r\n");
  EXPECT_EQ(names::CelebrityCopyText({}), "");
  // Returns the number of rows removed, only those of 张; the 李 row stays.
  EXPECT_EQ(names::DeleteGeneratedNames(d, "张").value(), 4);
  EXPECT_TRUE(names::AttributesList(d, "张")->empty());
  EXPECT_EQ(names::AttributesList(d, "李")->size(), 1u);
}

// The table-order plan keeps the passing rows packed until it hands them out: every field must
// come back exactly (long and empty texts, many modes, scores far apart, ties in table order).
TEST_F(NameListsTest, KeptRowsComeBackWhole) {
  // Joins all nine fields, so any field lost or altered while rows are kept changes the string.
  auto field = [](const db::NameRecord& r) {
    return r.name + "|" + r.pinyin + "|" + r.elements + "|" + r.strokes + "|" + r.kangxi + "|" + r.grids + "|" +
           std::to_string(r.score) + "|" + r.mode + "|" + r.surname;
  };
  // Negative, zero, very large and tied scores. With the floor at 0, only 100000, 70 and 70 pass.
  const int scores[] = {-5, 100000, 70, 70, 0, -5};
  const std::string longText(300, 'x');
  for (int i = 0; i < 6; ++i) {
    db::NameRecord r = rec(("张" + std::to_string(i)).c_str(), scores[i], i % 2 ? "诗词" : "组合");
    if (i == 1) r.pinyin = longText;
    if (i == 2) r.grids.clear();
    db::insertName(d, r);
  }
  // Score order; table order sorted in memory; table order through runs of one row merged.
  std::vector<std::vector<std::string>> got;
  // There are three passes. The first uses score order, the second table order sorted in memory,
  // and the third table order with a budget of 1, which forces runs of one row. The variable is
  // cleared after each pass, so it never reaches the next one.
  for (const char* budget : {"", "", "1"}) {
    const auto plan = got.empty() ? names::ScanPlan::ScoreOrder : names::ScanPlan::TableOrder;
    if (*budget) setenv("NAVRELO_TEST_SORT_BUDGET", budget, 1);
    auto& rows = got.emplace_back();
    names::SuperFilterOptions so;  // no switch: every row above the floor
    so.minScore = "0";
    EXPECT_TRUE(names::RunSuperFilter(
        d, "张", names::SuperFilter(so), CancelToken{},
        [&](int n, const db::NameRecord& r) { rows.push_back(std::to_string(n) + ":" + field(r)); }, plan));
    unsetenv("NAVRELO_TEST_SORT_BUDGET");
  }
  EXPECT_EQ(got[0], got[1]);
  EXPECT_EQ(got[1], got[2]);
  ASSERT_EQ(got[1].size(), 7u);  // 张乙 张丁 张丙 张甲 and 100000, 70, 70 (scores of 0 and below are not above 0)
  EXPECT_EQ(got[1][0], "1:张1|" + longText + "|火-水-水|7-3-11|11-3-12|12,14,15,13,26|100000|诗词|张");
  // After 100000, 90, 90 and 75 come the two 70s in table order, 张2 before 张3, and 张2's empty
  // grids come back empty.
  EXPECT_EQ(got[1][4].substr(0, 6), "5:张2");
  EXPECT_EQ(got[1][4].find("|11-3-12||70|组合|张") != std::string::npos, true);
}

// Rows past the sort's memory go to a temporary file and are merged back in the same order as
// sorted in memory; a temporary file that cannot be written fails the filter by its cause, it
// never hands out part of the rows.
TEST_F(NameListsTest, SpilledRunsMergeInOrderAndAFailedSpillIsAFailure) {
  // 300 rows score 61 to 67. 张甲 at 60 is not above the floor of 60, so 300 + 3 = 303 rows pass.
  for (int i = 0; i < 300; ++i) db::insertName(d, rec(("张" + std::to_string(i)).c_str(), 61 + i % 7, "经典"));
  // Runs one table-order super filter under an optional sort budget and temporary folder, clearing
  // both afterwards. A failure is recorded as a single line carrying its message.
  auto run = [&](const char* budget, const char* tmpdir) {
    std::vector<std::string> rows;
    if (budget) setenv("NAVRELO_TEST_SORT_BUDGET", budget, 1);
    if (tmpdir) setenv("TMPDIR", tmpdir, 1);
    names::SuperFilterOptions so;
    so.minScore = "60";
    const auto n = names::RunSuperFilter(
        d, "张", names::SuperFilter(so), CancelToken{},
        [&](int k, const db::NameRecord& r) { rows.push_back(std::to_string(k) + r.name + std::to_string(r.score)); },
        names::ScanPlan::TableOrder);
    unsetenv("NAVRELO_TEST_SORT_BUDGET");
    unsetenv("TMPDIR");
    if (!n) rows.push_back("failed: " + n.error());
    return rows;
  };
  const auto inMemory = run(nullptr, nullptr);
  ASSERT_EQ(inMemory.size(), 303u);
  // Every budget, from 1 upward, must give the same numbered rows as the in-memory sort.
  for (const char* budget : {"1", "2000", "20000"}) EXPECT_EQ(run(budget, nullptr), inMemory) << budget;
  // With a temporary folder that does not exist, only the failure line comes back and no rows are
  // handed out.
  const auto failed = run("1", (tmp / "no such folder").c_str());
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].find("排序用的临时文件"), std::string::npos) << failed[0];
}
