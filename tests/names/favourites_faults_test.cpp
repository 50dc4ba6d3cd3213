// SPDX-License-Identifier: GPL-3.0-or-later
// Favourites under hostile rows and failing writes: a stored file name outside 自选列表 is
// refused (never followed, copied or deleted), an entry is listed once whoever adds it, and a
// deletion that the database refuses is a failure, not "done".
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "db/schema.h"
#include "db/statements.h"
#include "names/favourites.h"
#include "numerology/score_report.h"
#include "support/reference_rows.h"
#include "support/temp_folder.h"

using namespace navrelo;
namespace fs = std::filesystem;

namespace {

void put(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}

int64_t rows(db::Database& d, const std::string& sql) {
  auto st = d.prepare(sql);
  st.step();
  return st.integer(0);
}

}  // namespace

TEST(FavouritePaths, OnlyAPlainNameInsideTheFolderIsUsed) {
  tests::TempFolder t;
  const fs::path data = t / "data";
  const fs::path folder = names::FavouritesFolder(data);
  fs::create_directories(folder);
  auto d = db::Database::open(data / "newdata.dll");
  db::createSchema(d);
  put(t / "outside.htm", "precious");
  put(data / "beside.htm", "precious too");
  fs::create_symlink(t / "outside.htm", folder / "link.htm");

  struct Case {
    std::string stored;
    bool refused;
  } cases[] = {
      {(t / "outside.htm").string(), true},
      {"../../outside.htm", true},
      {"../beside.htm", true},
      {"..", true},
      {".", true},
      {"sub/x.htm", true},
      {"sub\\x.htm", true},
      {std::string("a\nb.htm"), true},
      {"link.htm", false},  // plain: used, and removing it removes the link, not its target
      {"张子涵.htm", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const std::string entry = "张子涵_zhang zi han ";
    db::insertFavourite(d, entry, c.stored, "张");
    EXPECT_EQ(names::IsPlainFileName(c.stored), !c.refused);
    const auto file = names::FavouriteFile(d, data, entry);
    if (c.refused) {
      ASSERT_FALSE(file) << "a refused name was used";
      EXPECT_NE(file.error().find("已拒绝使用"), std::string::npos);
      EXPECT_EQ(file.cause(), Cause::BadInput);
    } else {
      EXPECT_EQ(file.value(), folder / c.stored);
    }
    const auto r = names::DeleteFavourite(d, data, entry).value();
    EXPECT_EQ(r.rows, 1);
    EXPECT_EQ(r.notice.empty(), !c.refused);
    EXPECT_TRUE(names::FavouriteEntries(d, "")->empty());
    EXPECT_EQ(tests::slurp(t / "outside.htm"), "precious");
    EXPECT_EQ(tests::slurp(data / "beside.htm"), "precious too");
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "link.htm")));
}

// Rows of older versions (no surname) are upgraded: a refused file name is neither read into the
// folder nor removed where it points.
TEST(FavouritePaths, TheUpgradeOfOldRowsNeverTouchesAFileOutside) {
  tests::TempFolder t;
  const fs::path data = t / "data";
  const fs::path folder = names::FavouritesFolder(data);
  fs::create_directories(folder);
  auto d = db::Database::open(data / "newdata.dll");
  db::createSchema(d);
  put(t / "outside.htm", "secret");
  fs::create_symlink(t / "outside.htm", folder / "zhang zi han .htm");
  db::insertFavourite(d, "张三_zhang san ", (t / "outside.htm").string());
  db::insertFavourite(d, "张四_zhang si ", "../../outside.htm");
  db::insertFavourite(d, "张子涵_zhang zi han ", "zhang zi han .htm");
  EXPECT_TRUE(names::UpgradeFavourites(d, data));
  EXPECT_EQ(tests::slurp(t / "outside.htm"), "secret");
  EXPECT_TRUE(db::favouritesWithoutSurname(d).empty());
  for (const auto& e : fs::directory_iterator(folder))
    if (!fs::is_symlink(e.symlink_status())) EXPECT_NE(tests::slurp(e.path()), "secret") << e.path();
  EXPECT_EQ(db::favourite(d, "张四_zhang si ")->fileName, "../../outside.htm");
}

// One row per entry: an older folder's duplicates are folded at the upgrade, and adds racing
// on two connections store one row.
TEST(FavouriteKey, AnEntryIsListedOnce) {
  tests::TempFolder t;
  auto d = tests::makeDataFolder(t.path());
  d.exec("DROP INDEX 自选列表_名字");
  for (int i = 0; i < 3; ++i) d.exec("INSERT INTO 自选列表(名字, 文件名, 姓氏) VALUES ('张三_zhang san ', 'a.htm', '张')");
  d.exec("INSERT INTO 自选列表(名字, 文件名, 姓氏) VALUES ('李四_li si ', 'b.htm', '李')");
  EXPECT_TRUE(db::upgradeSchema(d));
  EXPECT_FALSE(db::upgradeSchema(d));
  EXPECT_EQ(rows(d, "SELECT count(*) FROM 自选列表"), 2);
  EXPECT_EQ(db::favourite(d, "张三_zhang san ")->id, 1);
  EXPECT_FALSE(db::insertFavourite(d, "张三_zhang san ", "c.htm", "张"));

  const fs::path file = t / "vaviza" / "data" / "newdata.dll";
  for (int round = 0; round < 20; ++round) {
    const std::string entry = "王" + std::to_string(round) + "_wang ";
    std::vector<std::thread> adders;
    std::atomic<int> inserted{0};
    for (int k = 0; k < 3; ++k)
      adders.emplace_back([&] {
        auto c = db::Database::open(file, db::Database::Mode::ReadWrite);
        if (db::insertFavourite(c, entry, "w.htm", "王")) ++inserted;
      });
    for (auto& a : adders) a.join();
    EXPECT_EQ(inserted.load(), 1);
  }
  EXPECT_EQ(rows(d, "SELECT count(*) FROM 自选列表 WHERE 名字 LIKE '王%'"), 20);
}

// A database that refuses the write: remove and clear fail with the cause, the rows stay.
TEST(FavouriteWrites, ARefusedDeleteIsAFailure) {
  tests::TempFolder t;
  const fs::path data = t / "vaviza" / "data";
  {
    auto d = tests::makeDataFolder(t.path());
    db::insertFavourite(d, "张三_zhang san ", "张三.htm", "张");
  }
  put(names::FavouritesFolder(data) / "张三.htm", "report");
  auto ro = db::Database::open(data / "newdata.dll", db::Database::Mode::ReadOnly);
  const auto one = names::DeleteFavourite(ro, data, "张三_zhang san ");
  const auto all = names::DeleteFavouritesOfSurname(ro, data, "张");
  for (const std::string& why : {one.error(), all.error()}) EXPECT_NE(why.find("数据库无法写入"), std::string::npos) << why;
  EXPECT_EQ(names::FavouriteEntries(ro, "")->size(), 1u);
  EXPECT_EQ(tests::slurp(names::FavouritesFolder(data) / "张三.htm"), "report");
}
