// SPDX-License-Identifier: GPL-3.0-or-later
// Damage is named: a read that meets a malformed page fails with the file and the repair command,
// never as an empty result, and the page check finds index keys that no longer match their rows.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <sqlite3.h>

#include "app/data_directory.h"
#include "db/schema.h"
#include "db/statements.h"
#include "names/favourites.h"
#include "names/name_lists.h"
#include "names/super_filter.h"
#include "support/reference_rows.h"
#include "support/temp_folder.h"

using namespace navrelo;
namespace fs = std::filesystem;

namespace {

int64_t single(db::Database& d, const std::string& sql) {
  auto st = d.prepare(sql);
  st.step();
  return st.integer(0);
}

// Overwrites the page (1-based) with `byte`.
void wipe(const fs::path& file, int64_t page, int64_t pageSize, char byte) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp((page - 1) * pageSize);
  const std::string junk(static_cast<size_t>(pageSize), byte);
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// A database with `names` names of 张 and four favourites, everything in the main file.
fs::path makeFile(const tests::TempFolder& t, int names) {
  auto d = tests::makeDataFolder(t.path());
  d.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(names) +
         ") INSERT INTO 生成名字(名字, 姓氏, 评分) SELECT '张k' || (i * 10), '张', 90 FROM n");
  for (const char* e : {"张子涵_zhang zi han ", "李张伟_li zhang wei ", "王文_wang wen ", "赵一_zhao yi "})
    db::insertFavourite(d, e, "x.htm", "张");
  d.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  return t / "vaviza" / "data" / "newdata.dll";
}

void expectNamedDamage(const std::function<void()>& read) {
  try {
    read();
    ADD_FAILURE() << "the damaged page was read as if sound";
  } catch (const db::DbError& e) {
    EXPECT_TRUE(e.damaged());
    const std::string m = e.what();
    EXPECT_EQ(m.rfind("数据库已损坏：", 0), 0u) << m;
    EXPECT_NE(m.find("newdata.dll"), std::string::npos) << m;
    EXPECT_NE(m.find("请运行 navrelo init --repair"), std::string::npos) << m;
  }
}

}  // namespace

TEST(Damage, AReadThatMeetsADamagedPageFailsNamingTheRepair) {
  // The core's readers return the failure; as a DbError it meets the same checks as the others.
  auto raise = [](const Error& e) {
    if (!e.message.empty()) throw db::DbError(e.message, e.cause == Cause::Damaged ? SQLITE_CORRUPT : 0);
  };
  struct Case {
    const char* table;
    std::function<void(db::Database&)> read;
  } cases[] = {
      {"生成名字",
       [&](db::Database& d) {
         names::SuperFilterOptions o;
         o.minScore = "0";
         raise(names::RunSuperFilter(d, "张", names::SuperFilter(o), {}, [](int, const db::NameRecord&) {}).failure());
       }},
      {"生成名字", [&](db::Database& d) { raise(names::AttributesList(d, "张", {}).failure()); }},
      {"自选列表", [&](db::Database& d) { raise(names::FavouriteEntries(d, "").failure()); }},
      {"自选列表", [&](db::Database& d) { raise(names::FavouriteEntries(d, "张").failure()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    tests::TempFolder t;
    const fs::path file = makeFile(t, 3000);
    std::vector<int64_t> pages;
    int64_t pageSize;
    {
      auto d = db::Database::open(file, db::Database::Mode::ReadOnly);
      pageSize = single(d, "PRAGMA page_size");
      // A leaf of the table of names (several pages); the only pages of the favourites, table
      // and key (a list read from the key alone would not meet the damage).
      if (std::string(c.table) == "生成名字") {
        try {
          pages = {single(d, "SELECT pageno FROM dbstat WHERE name = '生成名字' AND pagetype = 'leaf' LIMIT 1 OFFSET 3")};
        } catch (const db::DbError&) {
          GTEST_SKIP() << "no dbstat in this SQLite";
        }
      } else {
        pages = {single(d, "SELECT rootpage FROM sqlite_master WHERE name = '自选列表'"),
                 single(d, "SELECT rootpage FROM sqlite_master WHERE name = '自选列表_名字'")};
      }
    }
    for (char byte : {'\0', '\x5a'}) {
      for (int64_t page : pages) wipe(file, page, pageSize, byte);
      auto d = db::Database::open(file, db::Database::Mode::ReadWrite);
      expectNamedDamage([&] { c.read(d); });
    }
  }
}

// Keys of the unique name index that no longer match their rows (the pages well formed): the
// quick check cannot see it, the page check can — before a name is stored twice.
TEST(Damage, ThePageCheckFindsDamagedIndexKeys) {
  tests::TempFolder t;
  const fs::path file = makeFile(t, 40);
  int64_t root, pageSize;
  {
    auto d = db::Database::open(file, db::Database::Mode::ReadOnly);
    root = single(d, "SELECT rootpage FROM sqlite_master WHERE name = '生成名字_名字'");
    pageSize = single(d, "PRAGMA page_size");
  }
  // One key rewritten in place, still in order: 张k200 becomes 张k201.
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    std::string pageBytes(static_cast<size_t>(pageSize), '\0');
    f.seekg((root - 1) * pageSize);
    f.read(pageBytes.data(), pageSize);
    const size_t at = pageBytes.find("张k200");
    ASSERT_NE(at, std::string::npos);
    pageBytes[at + std::string("张k20").size()] = '1';
    f.seekp((root - 1) * pageSize);
    f.write(pageBytes.data(), pageSize);
  }
  EXPECT_FALSE(app::quickDatabaseProblem(file).has_value());
  auto problem = app::fullDatabaseProblem(file);
  ASSERT_TRUE(problem.has_value());
  EXPECT_FALSE(problem->busy);

  // What the check prevents: the name goes in a second time through the damaged key.
  auto d = db::Database::open(file, db::Database::Mode::ReadWrite);
  db::NameRecord r;
  r.name = "张k200";
  r.surname = "张";
  EXPECT_TRUE(db::insertName(d, r));
  EXPECT_EQ(single(d, "SELECT count(*) FROM 生成名字 NOT INDEXED WHERE 名字 = '张k200'"), 2);
}
