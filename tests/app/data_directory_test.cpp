// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "db/compressed_block.h"
#include "db/schema.h"
#include "db/statements.h"
#include "support/reference_rows.h"
#include "support/temp_folder.h"

using namespace navrelo;
using namespace navrelo::app;
namespace fs = std::filesystem;

namespace {

// Builds an EnvLookup from a fixed map, so the tests never read the real environment. The map is
// captured by value and stays valid after the caller's copy is gone. A missing name yields
// nullopt, not an empty string.
EnvLookup fakeEnv(std::map<std::string, std::string> vars) {
  return [vars](const char* n) -> std::optional<std::string> {
    auto it = vars.find(n);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

// Creates any missing parent folders first, so a test can plant a file deep in a tree that does
// not exist yet. Binary mode keeps the bytes exactly as given.
void writeText(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string, not an
// error, because the failed stream gives an empty iterator range.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path makeCarried(const fs::path& at) { return tests::makeCarriedFolder(at); }

}  // namespace

TEST(DataRoots, Resolution) {
  // Each case holds the given root, the environment, and the expected roots. With only HOME=/h the
  // primary is /h/.local/share. An absolute XDG_DATA_HOME=/x replaces it, a relative one is
  // ignored, and /d wins over both. The fallback is HOME in every case.
  struct Case {
    std::string override;
    std::map<std::string, std::string> env;
    std::string primary, fallback;
  } cases[] = {
      {"", {{"HOME", "/h"}}, "/h/.local/share", "/h"},
      {"", {{"HOME", "/h"}, {"XDG_DATA_HOME", "/x"}}, "/x", "/h"},
      {"", {{"HOME", "/h"}, {"XDG_DATA_HOME", "relative"}}, "/h/.local/share", "/h"},
      {"/d", {{"HOME", "/h"}, {"XDG_DATA_HOME", "/x"}}, "/d", "/h"},
  };
  for (const auto& c : cases) {
    auto r = resolveDataRoots(c.override, fakeEnv(c.env));
    EXPECT_EQ(r.primary, fs::path(c.primary));
    EXPECT_EQ(r.fallback, fs::path(c.fallback));
  }
}

TEST(DataDirectory, ProbeOnPrimaryElseFallbackWithoutProbe) {
  tests::TempFolder t;
  // A writable primary is used directly with no notice, and vaviza/data is appended to the root.
  auto d = chooseDataDirectory({t / "p", t / "h"});
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->onFallback);
  EXPECT_EQ(d.notice, "");
  EXPECT_EQ(d->folder, t / "p" / "vaviza" / "data");
  // The probe proved the folder writable and went again: the folder is as it was.
  EXPECT_TRUE(fs::is_empty(d->folder));

  // A plain file at blocked makes the primary's folder impossible to create, forcing the switch to
  // h. The fallback folder must still come out empty.
  writeText(t / "blocked", "a file where a folder should be");
  d = chooseDataDirectory({t / "blocked" / "p", t / "h"});
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->onFallback);
  EXPECT_EQ(d->file("vaviza.ini"), t / "h" / "vaviza" / "data" / "vaviza.ini");
  EXPECT_TRUE(fs::is_empty(d->folder));
  // The move is announced, naming the folder that could not be used, why, and the one used.
  EXPECT_NE(d.notice.find((t / "blocked" / "p" / "vaviza" / "data").string()), std::string::npos) << d.notice;
  EXPECT_NE(d.notice.find("不是文件夹"), std::string::npos) << d.notice;
  EXPECT_NE(d.notice.find(d->folder.string()), std::string::npos) << d.notice;
}

// The test expects an empty 1.txt to be removed as a leftover probe, while a 1.txt with content
// must be kept untouched.
TEST(DataDirectory, ProbeLeftByOlderVersionsGoesUsersFileStays) {
  tests::TempFolder t;
  const fs::path folder = t / "p" / "vaviza" / "data";
  writeText(folder / "1.txt", "");
  ASSERT_TRUE(chooseDataDirectory({t / "p", t / "h"}));
  EXPECT_FALSE(fs::exists(folder / "1.txt"));
  writeText(folder / "1.txt", "my notes");
  ASSERT_TRUE(chooseDataDirectory({t / "p", t / "h"}));
  EXPECT_EQ(readText(folder / "1.txt"), "my notes");
}

TEST(DataDirectory, GivenRootIsUsedOrRefusedNeverSwapped) {
  tests::TempFolder t;
  writeText(t / "afile", "x");
  // The three roots fail in different ways: the root is a file, vaviza/data under the root is a
  // file, or the root lies below a file.
  writeText(t / "dataisfile" / "vaviza" / "data", "x");
  for (const fs::path& root : {t / "afile", t / "dataisfile", t / "afile" / "below"}) {
    SCOPED_TRACE(root.string());
    // With the third DataRoots value set true, failure is final. The message names the root, and
    // nothing is created under the home fallback.
    DataRoots roots{root, t / "home", true};
    auto d = chooseDataDirectory(roots);
    EXPECT_FALSE(d);
    EXPECT_NE(d.message.find(root.string()), std::string::npos) << d.message;
    EXPECT_FALSE(fs::exists(t / "home" / "vaviza"));
  }
}

// The marker run.ini lives in the program folder, while the reset acts on the data root passed
// second. The other root and files beside vaviza must stay untouched.
TEST(DataDirectory, ResetMarkerMovesOnlyTheFolderInUseAside) {
  tests::TempFolder t;
  writeText(t / "p" / "vaviza" / "data" / "newdata.dll", "mine");
  writeText(t / "h" / "vaviza" / "data" / "vaviza.ini", "other root");
  writeText(t / "p" / "keep.txt", "keep");

  EXPECT_FALSE(applyResetMarker(t / "prog", t / "p").markerFound);  // no marker: nothing happens
  EXPECT_TRUE(fs::exists(t / "p" / "vaviza"));

  // Any kind of marker acts, once: a file, or a folder with something in it.
  for (bool markerIsFolder : {false, true}) {
    SCOPED_TRACE(markerIsFolder);
    // Each round starts from an empty program folder and refills the data folder, because the
    // previous round moved vaviza away.
    fs::remove_all(t / "prog");
    if (markerIsFolder) writeText(t / "prog" / "run.ini" / "inside", "x");
    else writeText(t / "prog" / "run.ini", "anything");
    writeText(t / "p" / "vaviza" / "data" / "newdata.dll", "mine");
    ResetOutcome r = applyResetMarker(t / "prog", t / "p");
    EXPECT_TRUE(r.markerFound);
    EXPECT_FALSE(fs::exists(t / "prog" / "run.ini"));
    EXPECT_FALSE(fs::exists(t / "p" / "vaviza"));
    ASSERT_FALSE(r.movedTo.empty());
    EXPECT_EQ(r.movedTo.parent_path(), t / "p");
    // rfind at position 0 is a prefix test: the moved folder's name must begin with vaviza.reset-,
    // whatever follows.
    EXPECT_EQ(r.movedTo.filename().string().rfind("vaviza.reset-", 0), 0u);
    EXPECT_EQ(readText(r.movedTo / "data" / "newdata.dll"), "mine");
    EXPECT_NE(r.message.find(r.movedTo.string()), std::string::npos);
    // The marker is consumed, so a second call finds none.
    EXPECT_FALSE(applyResetMarker(t / "prog", t / "p").markerFound);
  }
  EXPECT_EQ(readText(t / "h" / "vaviza" / "data" / "vaviza.ini"), "other root");
  EXPECT_EQ(readText(t / "p" / "keep.txt"), "keep");

  // A vaviza that is a link is moved as a link; its target stays as it is.
  writeText(t / "outside" / "precious.txt", "keep");
  // vaviza is now a symlink to a folder outside the root. The reset must move the link itself and
  // not follow it into the target.
  fs::create_directory_symlink(t / "outside", t / "p" / "vaviza");
  writeText(t / "prog" / "run.ini", "");
  ResetOutcome r = applyResetMarker(t / "prog", t / "p");
  EXPECT_TRUE(fs::is_symlink(r.movedTo));
  EXPECT_EQ(readText(t / "outside" / "precious.txt"), "keep");
}

// In this fixture the data root is given as t/root and HOME points at t/home. Each options() call
// returns a fresh copy that a test may alter.
class FirstStart : public ::testing::Test {
 protected:
  StartOptions options() {
    StartOptions o;
    o.dataRoot = (t / "root").string();
    o.programFolder = t / "prog";
    o.carriedFolder = carried;
    o.env = fakeEnv({{"HOME", (t / "home").string()}});
    return o;
  }
  tests::TempFolder t;
  // Declared after t because members are built in declaration order, and this one needs t's path.
  fs::path carried = makeCarried(t / "carried");
};

// The first open writes the carried files. The second must keep the user's edit and the stored
// favourite, showing nothing is written again, and nothing may appear under HOME.
TEST_F(FirstStart, WritesCarriedFilesThenUsesThemAsTheyAre) {
  AppData a = openAppData(options());
  ASSERT_TRUE(a.ok()) << a.message;
  EXPECT_TRUE(a.databaseWritten);
  EXPECT_EQ(a.dir.folder, t / "root" / "vaviza" / "data");
  EXPECT_EQ(readText(a.dir.file("姓氏起源.htm")), "<html>origins</html>");
  EXPECT_EQ(db::dictPage(*a.db, "张"), "<html><br>张\r\n</html>");
  db::insertFavourite(*a.db, "张三_zhang san ", "zhang san .htm");
  a.db.reset();

  writeText(t / "root" / "vaviza" / "data" / "姓氏起源.htm", "mine");
  AppData b = openAppData(options());
  ASSERT_TRUE(b.ok()) << b.message;
  EXPECT_FALSE(b.databaseWritten);
  EXPECT_EQ(db::favouriteEntries(*b.db).size(), 1u);
  EXPECT_EQ(readText(b.dir.file("姓氏起源.htm")), "mine");
  EXPECT_FALSE(fs::exists(t / "home" / "vaviza"));
}

TEST_F(FirstStart, ResetMarkerMakesAFreshStart) {
  {
    AppData a = openAppData(options());
    ASSERT_TRUE(a.ok());
    db::insertFavourite(*a.db, "x", "y");
  }
  writeText(t / "prog" / "run.ini", "");
  // A vaviza.ini under the home root shows that the reset touches only the root in use.
  writeText(t / "home" / "vaviza" / "data" / "vaviza.ini", "not in use");
  AppData b = openAppData(options());
  ASSERT_TRUE(b.ok());
  EXPECT_TRUE(b.resetDone);
  EXPECT_TRUE(b.databaseWritten);
  EXPECT_TRUE(db::favouriteEntries(*b.db).empty());
  EXPECT_NE(b.resetMessage.find("vaviza.reset-"), std::string::npos);
  EXPECT_EQ(readText(t / "home" / "vaviza" / "data" / "vaviza.ini"), "not in use");
  // The old folder is kept whole beside the new one.
  int aside = 0;
  // Exactly one moved folder is expected, and its database, opened read-only, still holds the
  // favourite added before the reset.
  for (const auto& e : fs::directory_iterator(t / "root"))
    if (e.path().filename().string().rfind("vaviza.reset-", 0) == 0) {
      ++aside;
      auto old = db::Database::open(e.path() / "data" / "newdata.dll", db::Database::Mode::ReadOnly);
      EXPECT_EQ(db::favouriteEntries(old).size(), 1u);
    }
  EXPECT_EQ(aside, 1);
}

TEST_F(FirstStart, DamagedDatabaseIsReportedThenRepairedOnRequest) {
  fs::path file = t / "root" / "vaviza" / "data" / "newdata.dll";
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    { ASSERT_TRUE(openAppData(options()).ok()); }
    std::string bytes = readText(file);
    if (variant == 0) bytes = bytes.substr(0, bytes.size() / 2);      // truncated
    if (variant == 1) bytes = std::string(bytes.size(), 'z');         // not a database
    // replace(pos, len, count, ch) zeroes 4096 bytes in the middle while keeping the file size
    // unchanged.
    if (variant == 2) bytes.replace(bytes.size() / 2, 4096, 4096, 0);  // a page wiped
    // Removing the whole folder also drops any -wal and -shm files, so only the damaged bytes
    // remain.
    fs::remove_all(t / "root" / "vaviza" / "data");
    writeText(file, bytes);

    AppData a = openAppData(options());
    EXPECT_FALSE(a.ok());
    EXPECT_TRUE(a.damaged);
    EXPECT_NE(a.message.find("已损坏"), std::string::npos);
    EXPECT_EQ(readText(file), bytes);  // nothing moved without the request

    StartOptions o = options();
    o.repair = true;
    AppData r = openAppData(o);
    ASSERT_TRUE(r.ok()) << r.message;
    // The repair keeps the damaged bytes in a newdata.dll.damaged- copy, and the rebuilt database
    // holds the 张 row again.
    EXPECT_EQ(readText(r.damagedCopy), bytes);
    EXPECT_EQ(r.damagedCopy.filename().string().rfind("newdata.dll.damaged-", 0), 0u);
    EXPECT_EQ(db::dictRow(*r.db, "张")->id, 1);
  }
}

TEST_F(FirstStart, MissingCarriedCopyIsAClearFailure) {
  StartOptions o = options();
  o.carriedFolder = t / "nowhere";
  // The carried folder exists but is empty, so opening must fail and no database may be written.
  fs::create_directories(o.carriedFolder);
  AppData a = openAppData(o);
  EXPECT_FALSE(a.ok());
  EXPECT_FALSE(a.message.empty());
  EXPECT_FALSE(fs::exists(t / "root" / "vaviza" / "data" / "newdata.dll"));
}

namespace {

int64_t count(db::Database& d, const std::string& sql) {
  auto st = d.prepare(sql);
  st.step();
  return st.integer(0);
}

// A session that ended without closing leaves its marker behind, unlocked.
void plantUncleanMarker(const fs::path& folder) { writeText(folder / ".sessions" / "4242-crashed", ""); }

// Overwrites one page of a database file (no open connection, no -wal).
void wipePage(const fs::path& file, int64_t page, int64_t pageSize) {
  // Opening for both reading and writing overwrites bytes in place instead of truncating the file.
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  // Pages are numbered from 1, so page n starts at (n - 1) * pageSize. With 4096-byte pages, page
  // 3 starts at byte 8192.
  f.seekp((page - 1) * pageSize);
  const std::string junk(static_cast<size_t>(pageSize), '\x5a');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

}  // namespace

TEST_F(FirstStart, PageCheckRunsOnlyAtFirstStartAfterACrashOrOnRepair) {
  const fs::path folder = t / "root" / "vaviza" / "data";
  {
    AppData first = openAppData(options());
    ASSERT_TRUE(first.ok()) << first.message;
    EXPECT_TRUE(first.pagesChecked);
    // Another session open at the same time is alive, not a crash.
    AppData second = openAppData(options());
    ASSERT_TRUE(second.ok());
    EXPECT_FALSE(second.pagesChecked);
  }
  EXPECT_FALSE(openAppData(options()).pagesChecked);
  plantUncleanMarker(folder);
  EXPECT_TRUE(openAppData(options()).pagesChecked);
  // The previous check cleared the leftover marker, so this start does no check.
  EXPECT_FALSE(openAppData(options()).pagesChecked);  // the crash was dealt with once
  StartOptions o = options();
  o.repair = true;
  EXPECT_TRUE(openAppData(o).pagesChecked);
  // The temporaries above die at the end of their statements, so every session has ended and every
  // marker must be gone.
  EXPECT_TRUE(fs::is_empty(folder / ".sessions"));
}

// Each case damages the schema or reference rows through SQL, leaving every page intact. The next
// plain open fails without a page check, so these checks run at every open.
TEST_F(FirstStart, SchemaDamageIsFoundAtEveryOpen) {
  const fs::path file = t / "root" / "vaviza" / "data" / "newdata.dll";
  struct Case {
    const char* sql;
    const char* says;
  } cases[] = {
      {"DROP INDEX 生成名字_名字", "唯一索引"},
      {"DELETE FROM N81", "N81"},
      {"DELETE FROM SC WHERE rowid = 7", "SC"},
      {"DELETE FROM 字典", "字典"},
      {"DROP TABLE 诗词", "诗词"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    fs::remove_all(t / "root");
    {
      AppData a = openAppData(options());
      ASSERT_TRUE(a.ok()) << a.message;
      a.db->exec(c.sql);
    }
    AppData b = openAppData(options());
    EXPECT_FALSE(b.pagesChecked);
    EXPECT_FALSE(b.ok());
    EXPECT_TRUE(b.damaged);
    EXPECT_NE(b.message.find(c.says), std::string::npos) << b.message;

    StartOptions o = options();
    o.repair = true;
    AppData r = openAppData(o);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(count(*r.db, "SELECT count(*) FROM N81"), 81);
    EXPECT_TRUE(fs::exists(r.damagedCopy));
  }
}

TEST_F(FirstStart, RepairKeepsTheRowsThatCanStillBeRead) {
  const fs::path folder = t / "root" / "vaviza" / "data";
  const fs::path file = folder / "newdata.dll";
  for (const char* damage : {"index", "table"}) {
    SCOPED_TRACE(damage);
    fs::remove_all(t / "root");
    int64_t page = 0, pageSize = 0;
    {
      AppData a = openAppData(options());
      ASSERT_TRUE(a.ok()) << a.message;
      // Five thousand names give the table enough leaf pages for OFFSET 5 to find a sixth leaf.
      a.db->exec(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
          "INSERT INTO 生成名字(名字, 姓氏, 评分) SELECT '张' || i, '张', i % 100 FROM n");
      db::insertFavourite(*a.db, "张子涵_zhang zi han ", "张子涵.htm", "张");
      db::insertFavourite(*a.db, "李张伟_li zhang wei ", "李张伟.htm", "李");
      pageSize = count(*a.db, "PRAGMA page_size");
      if (std::string(damage) == "index") {
        page = count(*a.db, "SELECT rootpage FROM sqlite_master WHERE name = '生成名字_名字'");
      } else {
        try {
          // dbstat is an optional SQLite virtual table. Where it is missing the query throws and
          // the case is skipped.
          page = count(*a.db, "SELECT pageno FROM dbstat WHERE name = '生成名字' AND pagetype = 'leaf' LIMIT 1 OFFSET 5");
        } catch (const db::DbError&) {
          GTEST_SKIP() << "no dbstat in this SQLite";
        }
      }
      // A truncating checkpoint moves every change into the main file and empties the -wal, so
      // wiping a page of newdata.dll really loses data.
      a.db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    // Page 1 holds the database header and schema, so the wiped page must be a later one.
    ASSERT_GT(page, 1);
    wipePage(file, page, pageSize);
    // The crash marker makes the next open run the page check that finds the wiped page.
    plantUncleanMarker(folder);
    AppData damaged = openAppData(options());
    ASSERT_FALSE(damaged.ok());
    ASSERT_TRUE(damaged.damaged) << damaged.message;

    StartOptions o = options();
    o.repair = true;
    AppData r = openAppData(o);
    ASSERT_TRUE(r.ok()) << r.message;
    ASSERT_EQ(r.kept.size(), 3u);
    EXPECT_EQ(r.kept[0].table, "生成名字");
    const int64_t names = count(*r.db, "SELECT count(*) FROM 生成名字");
    EXPECT_EQ(r.kept[0].kept, names);
    // A wiped index leaves the table whole, so all 5000 rows stay. A wiped leaf drops its rows,
    // yet rows on later pages, such as 张5000, remain.
    if (std::string(damage) == "index") {
      EXPECT_EQ(names, 5000);
      EXPECT_EQ(r.kept[0].lost, 0);
    } else {
      // One leaf of the table is gone; the rows before and behind it are kept.
      EXPECT_GT(names, 4500);
      EXPECT_LT(names, 5000);
      EXPECT_EQ(count(*r.db, "SELECT count(*) FROM 生成名字 WHERE 名字 = '张5000'"), 1);
    }
    EXPECT_EQ(db::favouriteEntries(*r.db).size(), 2u);
    EXPECT_EQ(count(*r.db, "SELECT count(*) FROM N81"), 81);
    EXPECT_NE(r.message.find("生成名字 " + std::to_string(names) + " 行"), std::string::npos) << r.message;
    // The repaired file is sound, and the unique index holds again.
    EXPECT_FALSE(fullDatabaseProblem(file).has_value());
  }
}

TEST_F(FirstStart, ADamagedCarriedCopyLeavesEverythingAsItWas) {
  const fs::path folder = t / "root" / "vaviza" / "data";
  { ASSERT_TRUE(openAppData(options()).ok()); }
  {
    auto d = db::Database::open(folder / "newdata.dll", db::Database::Mode::ReadWrite);
    // Emptying N81 damages the database in use, so the repair has work to do.
    d.exec("DELETE FROM N81");
  }
  // A carried database that inflates but is itself missing its reference rows.
  fs::path badCarried = t / "badcarried";
  fs::create_directories(badCarried);
  {
    auto d = db::Database::open(badCarried / "scratch.db");
    // Journal mode DELETE keeps scratch.db whole in one file, so reading it captures the schema
    // without a -wal beside it.
    d.exec("PRAGMA journal_mode=DELETE");
    db::createSchema(d);
  }
  writeText(badCarried / kCarriedDatabase, db::deflateBlock(readText(badCarried / "scratch.db")));
  auto filesNow = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string n = e.path().filename().string();
      // -wal and -shm files are left out because any open may create or remove them.
      if (!n.ends_with("-wal") && !n.ends_with("-shm")) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto before = filesNow();
  // A second attempt checks that the first left nothing behind that would change the outcome.
  for (int attempt = 0; attempt < 2; ++attempt) {
    StartOptions o = options();
    o.repair = true;
    o.carriedFolder = badCarried;
    AppData r = openAppData(o);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message.find("随程序附带的数据库已损坏"), std::string::npos) << r.message;
    EXPECT_EQ(filesNow(), before);
  }
}

TEST(DatabaseBusy, ALockHeldTooLongIsBusyNotDamage) {
  tests::TempFolder t;
  auto a = db::Database::open(t / "x.db");
  db::createSchema(a);
  auto b = db::Database::open(t / "x.db");
  a.exec("BEGIN IMMEDIATE");
  try {
    // While a holds a write transaction, b's BEGIN IMMEDIATE must throw a DbError marked busy,
    // with the busy message, and not be reported as damage.
    b.exec("BEGIN IMMEDIATE");
    FAIL() << "the second writer got in";
  } catch (const db::DbError& e) {
    EXPECT_TRUE(e.busy());
    EXPECT_NE(std::string(e.what()).find("数据库正忙，请稍后再试"), std::string::npos);
  }
  a.exec("ROLLBACK");
}
