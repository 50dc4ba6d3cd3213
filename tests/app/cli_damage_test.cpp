// SPDX-License-Identifier: GPL-3.0-or-later
// The command line over a damaged database, a full disk and processes racing: damage is named
// with the repair command (exit 1), a refused write is exit 1 and never "删除", a killed repair is
// finished by the next command, and one favourite is one row.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <fstream>
#include <future>

#include "cli/run_args.h"
#include "db/compressed_block.h"
#include "db/statements.h"
#include "support/damaged_pages.h"
#include "support/reference_rows.h"
#include "support/temp_folder.h"

using namespace navrelo;
namespace fs = std::filesystem;
using tests::RunArgs;

namespace {

int64_t single(db::Database& d, const std::string& sql) {
  auto st = d.prepare(sql);
  st.step();
  return st.integer(0);
}

// A hand-made data folder with names of 张 and four favourites, already page-checked once (so a
// command opens it with the cheap checks only, as every later start does). The 78th number's
// commentary and 张's origin are long, so they live on overflow pages that no open check reads.
fs::path makeFolder(const tests::TempFolder& t) {
  {
    auto d = tests::makeDataFolder(t.path());
    d.prepare("UPDATE N81 SET content = ? WHERE num = '78'").bindAll(tests::incompressibleText(20000)).run();
    d.prepare("UPDATE 姓氏起源 SET 内容 = ? WHERE 姓氏 = '张'")
        .bindBlob(1, db::deflateBlock("<b>张</b><br>" + tests::incompressibleText(30000)))
        .run();
    d.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
           "INSERT INTO 生成名字(名字, 姓氏, 评分) SELECT '张' || i, '张', 90 FROM n");
    for (const char* e : {"张子涵_zhang zi han ", "张三_zhang san ", "张四_zhang si ", "张五_zhang wu "})
      db::insertFavourite(d, e, "x.htm", "张");
    d.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  const fs::path folder = t / "vaviza" / "data";
  std::ofstream(folder / "newdata.dll.checked");
  return folder;
}

}  // namespace

TEST(CliDamage, ADamagedPageIsNamedNeverAnEmptyList) {
  struct Case {
    const char* what;
    std::string pagesSql;
    std::vector<std::string> args;
  } cases[] = {
      {"names", "SELECT pageno FROM dbstat WHERE name = '生成名字' AND pagetype = 'leaf' LIMIT 1 OFFSET 2",
       {"filter", "super", "--surname", "张"}},
      {"favourites",
       "SELECT rootpage FROM sqlite_master WHERE name IN ('自选列表', '自选列表_名字')",
       {"favourites", "list"}},
      // Lookups of one reference row, whose pages only that row's read meets.
      {"the 81 numbers", "SELECT pageno FROM dbstat WHERE name = 'N81' AND pagetype = 'overflow'",
       {"number", "13912345678", "--offline"}},
      {"surname origins", "SELECT pageno FROM dbstat WHERE name = '姓氏起源' AND pagetype = 'overflow'",
       {"origin", "张"}},
  };
  for (const auto& c : cases) {
    for (bool json : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (json ? " --json" : ""));
      tests::TempFolder t;
      const fs::path folder = makeFolder(t);
      const auto pages = tests::pagesOf(folder / "newdata.dll", c.pagesSql);
      if (!pages) GTEST_SKIP() << "no dbstat in this SQLite";
      ASSERT_FALSE(pages->empty());
      tests::wipePages(folder / "newdata.dll", *pages);
      std::vector<std::string> args = {"--data-root", t.path().string()};
      args.insert(args.end(), c.args.begin(), c.args.end());
      if (json) args.push_back("--json");
      const auto r = RunArgs(args);
      EXPECT_EQ(r.code, 1) << r.out << r.err;
      EXPECT_NE(r.err.find("数据库已损坏："), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("请运行 navrelo init --repair"), std::string::npos) << r.err;
      if (json) {
        EXPECT_NE(r.out.find("\"ok\":false"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\"code\":\"environment\""), std::string::npos) << r.out;
      }

      // The repair keeps what can be read; the command works again.
      const auto repaired = RunArgs({"--data-root", t.path().string(), "init", "--repair"});
      EXPECT_EQ(repaired.code, 0) << repaired.err;
      EXPECT_NE(repaired.out.find("newdata.dll.damaged-"), std::string::npos) << repaired.out;
      const auto again = RunArgs(args);
      EXPECT_EQ(again.code, 0) << again.err;
    }
  }
}

// SIGKILL once the repaired copy is ready: the next command finishes the repair and says so.
TEST(CliDamage, AKilledRepairIsFinishedByTheNextCommand) {
  tests::TempFolder t;
  const fs::path folder = makeFolder(t);
  {
    auto d = db::Database::open(folder / "newdata.dll", db::Database::Mode::ReadWrite);
    d.exec("DELETE FROM SC WHERE rowid = 5");
  }
  const std::vector<std::string> root = {"--data-root", t.path().string()};
  auto args = [&](std::vector<std::string> more) {
    more.insert(more.begin(), root.begin(), root.end());
    return more;
  };
  const auto killed = RunArgs(args({"init", "--repair"}), {"NAVRELO_TEST_KILL_AT=journal-moved"});
  EXPECT_TRUE(killed.signalled);
  const auto next = RunArgs(args({"favourites", "list"}));
  EXPECT_EQ(next.code, 0) << next.err;
  EXPECT_NE(next.err.find("上次被中断的数据库修复已完成"), std::string::npos) << next.err;
  EXPECT_NE(next.out.find("张子涵"), std::string::npos);
  auto d = db::Database::open(folder / "newdata.dll", db::Database::Mode::ReadOnly);
  EXPECT_EQ(single(d, "SELECT count(*) FROM 生成名字"), 3000);
  EXPECT_EQ(single(d, "SELECT count(*) FROM SC"), 125);
}

// A disk with no room left: removing or clearing favourites fails loudly, the rows stay.
TEST(CliDamage, AFullDiskFailsFavouriteDeletionsLoudly) {
  tests::TempFolder t;
  fs::create_directories(t / "small");
  if (::mount("tmpfs", (t / "small").c_str(), "tmpfs", 0, "size=8m") != 0)
    GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{t / "small"};
  tests::TempFolder scratch;
  {
    auto d = tests::makeDataFolder(t / "small");
    for (const char* e : {"张子涵_zhang zi han ", "张三_zhang san "}) db::insertFavourite(d, e, "x.htm", "张");
    d.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  const fs::path folder = t / "small" / "vaviza" / "data";
  std::ofstream(folder / "newdata.dll.checked");
  // Held open so that its shared-memory file stays in place; every write must grow the journal.
  auto held = db::Database::open(folder / "newdata.dll", db::Database::Mode::ReadWrite);
  held.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  {
    std::ofstream f(t / "small" / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (f.write(block.data(), block.size())) {
    }
  }
  const std::vector<std::vector<std::string>> cases = {
      {"favourites", "remove", "张子涵_zhang zi han"},
      {"favourites", "clear", "张"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[1]);
    std::vector<std::string> args = {"--data-root", (t / "small").string()};
    args.insert(args.end(), c.begin(), c.end());
    const auto r = RunArgs(args);
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_EQ(r.out.find("删除"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("磁盘空间不足"), std::string::npos) << r.err;
  }
  fs::remove(t / "small" / "filler");
  EXPECT_EQ(single(held, "SELECT count(*) FROM 自选列表"), 2);
}

// Processes adding the same favourite at the same moment store one row.
TEST(CliDamage, RacingAddsOfOneFavouriteStoreOneRow) {
  tests::TempFolder t;
  makeFolder(t);
  for (int round = 0; round < 3; ++round) {
    const std::string name = std::string("李") + (round == 0 ? "子涵" : round == 1 ? "文" : "一");
    std::vector<std::future<tests::Ran>> runs;
    for (int k = 0; k < 4; ++k)
      runs.push_back(std::async(std::launch::async,
                                [&] { return RunArgs({"--data-root", t.path().string(), "favourites", "add", name}); }));
    for (auto& f : runs) EXPECT_EQ(f.get().code, 0);
  }
  auto d = db::Database::open(t / "vaviza" / "data" / "newdata.dll", db::Database::Mode::ReadOnly);
  EXPECT_EQ(single(d, "SELECT count(*) FROM 自选列表 WHERE 名字 LIKE '李%'"), 3);
}
