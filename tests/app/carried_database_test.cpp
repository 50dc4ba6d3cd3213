// SPDX-License-Identifier: GPL-3.0-or-later
// The database the build generates and carries: its tables and their telling rows.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sys/wait.h>

#include "app/data_directory.h"
#include "db/compressed_block.h"
#include "db/statements.h"
#include "support/run_navrelo.h"
#include "support/temp_folder.h"
#include "text/utf8.h"

using namespace navrelo;
namespace fs = std::filesystem;

namespace {

// Prepares the query, steps once and reads column 0 of the first row. Every caller passes an
// aggregate such as COUNT(*), MIN or MAX, which always yields exactly one row.
int64_t count(db::Database& d, const std::string& sql) {
  auto st = d.prepare(sql);
  st.step();
  return st.integer(0);
}

// Runs the command line against `root` as its data root. The shown tests read only the exit code
// and the standard output of the result.
navrelo::tests::CliResult runNavrelo(const fs::path& root, const std::string& args) {
  return navrelo::tests::RunNavreloIn(root, args);
}

// One data root and one opened AppData shared by every test of the suite: the first open writes
// the generated database once, and the tests after it only read it.
class Carried : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tmp = new tests::TempFolder;
    app::StartOptions o;
    o.dataRoot = tmp->path().string();
    // Every variable name looks up to no value, so nothing in the test's environment can move the
    // data root away from the temporary folder.
    o.env = [](const char*) { return std::optional<std::string>(); };
    data = new app::AppData(app::openAppData(o));
  }
  // Deleted in reverse order of creation: the app data goes before the folder that holds its
  // files.
  static void TearDownTestSuite() {
    delete data;
    delete tmp;
  }
  static inline tests::TempFolder* tmp = nullptr;
  static inline app::AppData* data = nullptr;
};

}  // namespace

// A first start on an empty root reports the database as written and puts the surname-origin page
// in the data directory.
TEST_F(Carried, FirstStartWritesTheGeneratedDatabase) {
  ASSERT_TRUE(data->ok()) << data->message;
  EXPECT_TRUE(data->databaseWritten);
  EXPECT_TRUE(fs::exists(data->dir.file("姓氏起源.htm")));
}

TEST_F(Carried, ReferenceTablesHoldTheirRows) {
  ASSERT_TRUE(data->ok());
  auto& d = *data->db;
  EXPECT_GE(count(d, "SELECT COUNT(*) FROM 字典"), 20000);
  EXPECT_EQ(count(d, "SELECT MIN(id) FROM 字典"), 1);
  // Together with MIN(id) = 1, this means distinct ids run 1..N with no gap. For example, ids
  // 1,2,3 give 3−3 = 0, while ids 1,2,4 give 4−3 = 1.
  EXPECT_EQ(count(d, "SELECT MAX(id)-COUNT(*) FROM 字典"), 0);
  int64_t poems = count(d, "SELECT COUNT(*) FROM 诗词");
  EXPECT_GE(poems, 10000);
  EXPECT_LE(poems, 20000);
  EXPECT_EQ(count(d, "SELECT COUNT(*) FROM 诗词 WHERE 朝代 NOT IN "
                     "('先秦','汉','魏晋','南北朝','隋','唐','宋','元','辽','金','明','清','现当代','不详')"),
            0);
  // Every poem text once: a repeated text would offer the same characters twice.
  EXPECT_EQ(count(d, "SELECT COUNT(*) FROM (SELECT 1 FROM 诗词 GROUP BY trim(诗句) HAVING COUNT(*) > 1)"), 0);
  EXPECT_GE(count(d, "SELECT COUNT(*) FROM 姓氏起源"), 500);
  // Counts are never negative, so a sum of 0 means all three user tables start empty.
  EXPECT_EQ(count(d, "SELECT COUNT(*) FROM 生成名字") + count(d, "SELECT COUNT(*) FROM 自选列表") +
                count(d, "SELECT COUNT(*) FROM 排除汉字"),
            0);

  // N81: one row per number, the class of the five grids, the name in full-width brackets.
  auto n81 = db::allN81(d);
  ASSERT_EQ(n81.size(), 81u);
  EXPECT_EQ(db::n81Row(d, 55)->jx, "半吉");
  EXPECT_EQ(db::n81Row(d, 2)->jx, "大凶");
  // rfind(x, 0) can match only at position 0, so comparing it with 0 tests for a prefix.
  EXPECT_EQ(db::n81Row(d, 1)->yy.rfind("（太极之数）", 0), 0u);
  for (const auto& r : n81) EXPECT_EQ(r.yy.rfind("（", 0), 0u) << r.num;

  // SC: every ordered triple once; verdicts 26 吉, 86 凶, 13 平.
  auto sc = db::allSc(d);
  // 125 = 5×5×5 ordered triples. The 125 distinct titles then mean that no triple repeats.
  ASSERT_EQ(sc.size(), 125u);
  std::map<std::string, int> verdicts;
  std::set<std::string> titles;
  for (const auto& r : sc) {
    ++verdicts[r.jx];
    titles.insert(r.title);
    EXPECT_EQ(r.content.rfind("1、总论:", 0), 0u);
  }
  EXPECT_EQ(titles.size(), 125u);
  // 26 + 86 + 13 = 125, so every row carries one of these three verdicts.
  EXPECT_EQ(verdicts, (std::map<std::string, int>{{"吉", 26}, {"凶", 86}, {"平", 13}}));
  // A key of two elements matches no row.
  EXPECT_FALSE(db::scRow(d, "木火"));
}

TEST_F(Carried, DictionaryAndOrigins) {
  ASSERT_TRUE(data->ok());
  auto& d = *data->db;
  auto z = db::dictRow(d, "张");
  ASSERT_TRUE(z);
  EXPECT_EQ(z->py, "zhang");
  EXPECT_EQ(z->wubi, "xtay");
  EXPECT_EQ(z->bushou, "弓");
  EXPECT_EQ(z->bihua, 7);
  EXPECT_NE(z->jijie.find("笔画数："), std::string::npos);
  EXPECT_NE(z->jijie.find("部首："), std::string::npos);
  EXPECT_TRUE(db::dictRow(d, "張"));  // traditional forms have rows too
  // The page is the brief and the full explanation joined by CRLF inside one html element.
  EXPECT_EQ(db::dictPage(d, "张"), "<html>" + z->jijie + "\r\n" + z->xiangjie + "</html>");

  std::string li = db::surnameOriginText(d, "李");
  EXPECT_EQ(li.rfind("<font size=5 color=red><b>李</b></font><br>", 0), 0u);
  for (const char* s : {"<b>姓氏起源</b>：", "<b>聚集地</b>：", "陇西", "<b>历史名人</b>：", "李白"})
    EXPECT_NE(li.find(s), std::string::npos) << s;
  EXPECT_NE(db::surnameOriginText(d, "欧阳").find("欧阳修"), std::string::npos);
  // An unknown surname gives an empty text rather than an error.
  EXPECT_EQ(db::surnameOriginText(d, "不存在"), "");
  EXPECT_TRUE(db::inflateBlock(db::surnameOriginBlock(d, "王")).has_value());
}

// Exit code 0 means success, 1 means a database that cannot be used, and 2 means wrong arguments.
TEST(CliPersistence, InitOriginDictAndRepair) {
  tests::TempFolder t;
  auto r = runNavrelo(t.path(), "init");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, (t.path() / "vaviza" / "data").string() + "\n");
  r = runNavrelo(t.path(), "origin 李 --html");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("<b>姓氏起源</b>"), std::string::npos);
  EXPECT_EQ(runNavrelo(t.path(), "origin 无此姓").out, "");
  r = runNavrelo(t.path(), "dict 张 --html");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("<html><b>张</b>", 0), 0u);
  EXPECT_NE(r.out.find("</html>"), std::string::npos);
  EXPECT_EQ(runNavrelo(t.path(), "dict 张三").code, 2);  // one character, not a word
  EXPECT_EQ(runNavrelo(t.path(), "dict").code, 2);

  fs::path file = t.path() / "vaviza" / "data" / "newdata.dll";
  // Cutting the file to a third damages it. Reads and a plain init then exit 1 until `init
  // --repair` runs.
  fs::resize_file(file, fs::file_size(file) / 3);
  EXPECT_EQ(runNavrelo(t.path(), "origin 李").code, 1);
  EXPECT_EQ(runNavrelo(t.path(), "init").code, 1);
  EXPECT_EQ(runNavrelo(t.path(), "init --repair").code, 0);
  EXPECT_EQ(runNavrelo(t.path(), "origin 李").code, 0);
  int kept = 0;
  for (const auto& e : fs::directory_iterator(t.path() / "vaviza" / "data"))
    kept += e.path().filename().string().rfind("newdata.dll.damaged-", 0) == 0;
  EXPECT_EQ(kept, 1);
}
