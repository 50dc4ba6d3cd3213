// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of file the program writes, with the write failing: the old file stays, no
// temporary is left behind and the failure comes back with its cause.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>

#include "app/file_write.h"
#include "db/schema.h"
#include "db/statements.h"
#include "names/export.h"
#include "names/favourites.h"
#include "numerology/score_report.h"
#include "profile/baby_profile.h"
#include "support/temp_folder.h"
#include "text/gbk.h"
#include "tools/dictionary.h"

using namespace navrelo;
namespace fs = std::filesystem;

namespace {

// Reads raw bytes so that GBK content compares exactly.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Parent folders are created first because some targets, such as the favourite copy, sit in a
// folder that may not exist yet.
void put(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}

// Any direct entry whose name contains ".tmp-" counts as a left-behind temporary. Subfolders are
// not searched.
bool temporaryLeftIn(const fs::path& folder) {
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().find(".tmp-") != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(WholeFile, ReplacesTheFileOrLeavesItAsItWas) {
  tests::TempFolder t;
  const fs::path f = t / "a.txt";
  put(f, "old");
  ASSERT_TRUE(app::writeWholeFile(f, "new"));
  EXPECT_EQ(slurp(f), "new");
  {
    // While full is in scope every write fails with ENOSPC. The result must carry that errno and a
    // message naming both the cause and the target path. After the scope ends the file still holds
    // "new".
    app::ScopedWriteFault full([](const fs::path&) { return ENOSPC; });
    auto w = app::writeWholeFile(f, std::string(100000, 'x'));
    EXPECT_FALSE(w);
    EXPECT_EQ(w.error, ENOSPC);
    EXPECT_NE(w.message.find("磁盘空间不足"), std::string::npos);
    EXPECT_NE(w.message.find(f.string()), std::string::npos);
  }
  EXPECT_EQ(slurp(f), "new");
  EXPECT_FALSE(temporaryLeftIn(t.path()));

  // Each target fails for its own reason: a missing parent folder, a 300-character name, or a path
  // below a regular file. Each message names that cause.
  struct Case {
    fs::path target;
    const char* cause;
  } cases[] = {
      {t / "missing" / "a.txt", "文件夹不存在"},
      {t / (std::string(300, 'n') + ".txt"), "路径过长"},
      {t / "a.txt" / "below", "不是文件夹"},
  };
  for (const auto& c : cases) {
    auto w = app::writeWholeFile(c.target, "x");
    EXPECT_FALSE(w);
    EXPECT_NE(w.message.find(c.cause), std::string::npos) << w.message;
  }
}

// The symlink at the target is itself replaced by a regular file, so the file it pointed to keeps
// its content.
TEST(WholeFile, ALinkAtTheTargetIsReplacedNotFollowed) {
  tests::TempFolder t;
  put(t / "victim", "precious");
  fs::create_symlink(t / "victim", t / "page.htm");
  ASSERT_TRUE(app::writeWholeFile(t / "page.htm", "page"));
  EXPECT_FALSE(fs::is_symlink(t / "page.htm"));
  EXPECT_EQ(slurp(t / "page.htm"), "page");
  EXPECT_EQ(slurp(t / "victim"), "precious");
}

// Each kind of file: an old copy is in place, the write of that file fails, the caller reports it.
TEST(WriteFaults, EveryKindOfFileKeepsItsOldContentAndReportsTheFailure) {
  tests::TempFolder t;
  // One database serves every kind that needs one: it has the schema and a single dictionary row
  // for 子. ctx points at it and at the temporary folder.
  auto d = db::Database::open(t / "newdata.dll");
  db::createSchema(d);
  d.exec("INSERT INTO 字典(id, zi, jijie, xiangjie) VALUES (1, '子', '子', '')");
  numerology::ReportContext ctx;
  ctx.dataFolder = t.path();
  ctx.db = &d;
  ctx.surname = "张";

  struct Kind {
    const char* name;
    fs::path file;                           // the file whose write fails
    // Each lambda returns true only when the caller both failed and reported it. For example, the
    // report's error must name mzpfjj.htm.
    std::function<bool()> write;             // true when the caller reported a failure
  };
  const fs::path favFolder = names::FavouritesFolder(t.path());
  const fs::path page = t / "page.htm";
  const Kind kinds[] = {
      {"report", t / "mzpfjj.htm",
       [&] {
         auto r = numerology::WriteScoreReport(ctx, "张子涵");
         return !r && r.error().find("mzpfjj.htm") != std::string::npos;
       }},
      {"favourite copy", favFolder / "张子涵.htm",
       [&] {
         auto r = names::AddToFavourites(ctx, "张子涵");
         // FavouriteEntries(d, "") being empty shows that a failed copy also leaves no favourite
         // recorded in the database.
         return !r.added && !r.error.empty() && names::FavouriteEntries(d, "")->empty();
       }},
      {"export", t / "out.csv", [&] { return !names::WriteBytes(t / "out.csv", names::CsvExport({{"张子涵"}})); }},
      {"profile", t / "vaviza.ini",
       [&] {
         profile::BabyProfile p;
         p.surname = "李";
         return !profile::saveProfileFile(t / "vaviza.ini", p);
       }},
      {"dictionary page", page, [&] { return !tools::LookUpCharacter(&d, "子", {}, page); }},
      {"no-women page", t / "nowomen.htm", [&] { return !numerology::WriteNoWomenPage(t.path()); }},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    // The same GBK old content, shaped like a profile file, is used for every kind, so the profile
    // kind also starts from a readable old copy.
    const std::string old = text::utf8ToGbk("[个人信息]\r\n姓氏=张\r\n旧的内容");
    put(k.file, old);
    {
      // The hook returns EIO only for this kind's target and 0 for every other path, so other
      // files the caller writes still succeed. The scope closes before the old content is checked.
      app::ScopedWriteFault fault([&](const fs::path& p) { return p == k.file ? EIO : 0; });
      EXPECT_TRUE(k.write());
    }
    EXPECT_EQ(slurp(k.file), old);
    // Only the target's own folder is searched, which for the favourite copy is the favourites
    // folder.
    EXPECT_FALSE(temporaryLeftIn(k.file.parent_path()));
  }
}
