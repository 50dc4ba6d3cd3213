#include "app/data_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "db/compressed_block.h"
#include "db/schema.h"
#include "db/statements.h"
#include "support/temp_folder.h"

using namespace navrelo;
using namespace navrelo::app;
namespace fs = std::filesystem;

namespace {

EnvLookup fakeEnv(std::map<std::string, std::string> vars) {
  return [vars](const char* n) -> std::optional<std::string> {
    auto it = vars.find(n);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

void writeText(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A carried folder holding a small database with the full schema and one dictionary row.
fs::path makeCarried(const fs::path& at) {
  fs::create_directories(at);
  fs::path scratch = at / "scratch.db";
  {
    auto d = db::Database::open(scratch);
    d.exec("PRAGMA journal_mode=DELETE");
    db::createSchema(d);
    d.exec("INSERT INTO 字典(id, zi, jijie) VALUES (1, '张', '<br>张')");
  }
  writeText(at / kCarriedDatabase, db::deflateBlock(readText(scratch)));
  fs::remove(scratch);
  writeText(at / "姓氏起源.htm", "<html>origins</html>");
  return at;
}

}  // namespace

TEST(DataRoots, Resolution) {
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
  auto d = chooseDataDirectory({t / "p", t / "h"});
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->onFallback);
  EXPECT_EQ(d->folder, t / "p" / "vaviza" / "data");
  EXPECT_TRUE(fs::exists(d->folder / "1.txt"));
  EXPECT_EQ(fs::file_size(d->folder / "1.txt"), 0u);

  writeText(t / "blocked", "a file where a folder should be");
  d = chooseDataDirectory({t / "blocked" / "p", t / "h"});
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->onFallback);
  EXPECT_EQ(d->file("vaviza.ini"), t / "h" / "vaviza" / "data" / "vaviza.ini");
  EXPECT_FALSE(fs::exists(d->folder / "1.txt"));
}

TEST(DataDirectory, ResetMarkerDeletesOnlyTheTwoVavizaFolders) {
  tests::TempFolder t;
  DataRoots roots{t / "p", t / "h"};
  writeText(t / "p" / "vaviza" / "data" / "newdata.dll", "x");
  writeText(t / "h" / "vaviza" / "data" / "vaviza.ini", "x");
  writeText(t / "p" / "keep.txt", "keep");
  writeText(t / "outside" / "precious.txt", "keep");
  fs::create_directory_symlink(t / "outside", t / "p" / "vaviza" / "link");

  EXPECT_FALSE(applyResetMarker(t / "prog", roots));  // no marker: nothing happens
  EXPECT_TRUE(fs::exists(t / "p" / "vaviza"));

  writeText(t / "prog" / "run.ini", "");
  EXPECT_TRUE(applyResetMarker(t / "prog", roots));
  EXPECT_FALSE(fs::exists(t / "prog" / "run.ini"));
  EXPECT_FALSE(fs::exists(t / "p" / "vaviza"));
  EXPECT_FALSE(fs::exists(t / "h" / "vaviza"));
  EXPECT_TRUE(fs::exists(t / "p" / "keep.txt"));
  EXPECT_TRUE(fs::exists(t / "outside" / "precious.txt"));

  // A vaviza that is itself a link is unlinked; its target stays.
  fs::create_directory_symlink(t / "outside", t / "h" / "vaviza");
  writeText(t / "prog" / "run.ini", "");
  EXPECT_TRUE(applyResetMarker(t / "prog", roots));
  EXPECT_FALSE(fs::exists(fs::symlink_status(t / "h" / "vaviza")));
  EXPECT_TRUE(fs::exists(t / "outside" / "precious.txt"));
}

TEST(DataDirectory, ResetMarkerNeverDeletesARoot) {
  tests::TempFolder t;
  // The fallback root (the home folder) is the primary root's vaviza folder, or lies inside it.
  for (const fs::path& home : {t / "p" / "vaviza", t / "p" / "vaviza" / "u"}) {
    SCOPED_TRACE(home.string());
    writeText(home / "precious.txt", "keep");
    writeText(home / "vaviza" / "data" / "vaviza.ini", "x");
    writeText(t / "prog" / "run.ini", "");
    EXPECT_TRUE(applyResetMarker(t / "prog", {t / "p", home}));
    EXPECT_TRUE(fs::exists(home / "precious.txt"));
    EXPECT_FALSE(fs::exists(home / "vaviza"));
    fs::remove_all(t / "p");
  }
}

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
  fs::path carried = makeCarried(t / "carried");
};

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
  AppData b = openAppData(options());
  ASSERT_TRUE(b.ok());
  EXPECT_TRUE(b.resetDone);
  EXPECT_TRUE(b.databaseWritten);
  EXPECT_TRUE(db::favouriteEntries(*b.db).empty());
}

TEST_F(FirstStart, DamagedDatabaseIsReportedThenRepairedOnRequest) {
  fs::path file = t / "root" / "vaviza" / "data" / "newdata.dll";
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    { ASSERT_TRUE(openAppData(options()).ok()); }
    std::string bytes = readText(file);
    if (variant == 0) bytes = bytes.substr(0, bytes.size() / 2);      // truncated
    if (variant == 1) bytes = std::string(bytes.size(), 'z');         // not a database
    if (variant == 2) bytes.replace(bytes.size() / 2, 4096, 4096, 0);  // a page wiped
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
    EXPECT_EQ(readText(r.damagedCopy), bytes);
    EXPECT_EQ(r.damagedCopy.filename().string().rfind("newdata.dll.damaged-", 0), 0u);
    EXPECT_EQ(db::dictRow(*r.db, "张")->id, 1);
  }
}

TEST_F(FirstStart, MissingCarriedCopyIsAClearFailure) {
  StartOptions o = options();
  o.carriedFolder = t / "nowhere";
  fs::create_directories(o.carriedFolder);
  AppData a = openAppData(o);
  EXPECT_FALSE(a.ok());
  EXPECT_FALSE(a.message.empty());
  EXPECT_FALSE(fs::exists(t / "root" / "vaviza" / "data" / "newdata.dll"));
}
