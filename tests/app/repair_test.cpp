// SPDX-License-Identifier: GPL-3.0-or-later
// Repair cannot lose rows: stopped at any step it is undone or finished by the next start, a
// writer using the database makes it wait, a disk without room for the rows leaves the damaged
// file in use, and the counts it reports are the rows the repaired file holds.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

#include "app/data_directory.h"
#include "app/file_write.h"
#include "db/compressed_block.h"
#include "db/schema.h"
#include "db/statements.h"
#include "support/reference_rows.h"
#include "support/temp_folder.h"

using namespace navrelo;
using namespace navrelo::app;
namespace fs = std::filesystem;

namespace {

void writeText(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path makeCarried(const fs::path& at) { return tests::makeCarriedFolder(at); }

int64_t count(db::Database& d, const std::string& sql) {
  auto st = d.prepare(sql);
  st.step();
  return st.integer(0);
}

// Rows of the user's tables in a file, read as the program reads them.
struct Rows {
  int64_t names = -1, favourites = -1;
  bool operator==(const Rows&) const = default;
};
Rows rowsOf(const fs::path& file) {
  Rows r;
  try {
    auto d = db::Database::open(file, db::Database::Mode::ReadOnly);
    r.names = count(d, "SELECT count(*) FROM 生成名字 NOT INDEXED");
    r.favourites = count(d, "SELECT count(*) FROM 自选列表 NOT INDEXED");
  } catch (const db::DbError&) {
  }
  return r;
}

std::vector<fs::path> keptCopies(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("newdata.dll.damaged-", 0) == 0 && !n.ends_with("-wal") && !n.ends_with("-shm")) out.push_back(e.path());
  }
  return out;
}

class Repair : public ::testing::Test {
 protected:
  StartOptions options(bool repair = false) {
    StartOptions o;
    o.dataRoot = (t / "root").string();
    o.programFolder = t / "prog";
    o.carriedFolder = carried;
    o.env = [this](const char* n) -> std::optional<std::string> {
      if (std::string(n) == "HOME") return (t / "home").string();
      return std::nullopt;
    };
    o.repair = repair;
    return o;
  }
  fs::path folder() const { return t / "root" / "vaviza" / "data"; }
  fs::path file() const { return folder() / "newdata.dll"; }

  // A data folder whose database holds `names` names and four favourites, the last of them
  // only in the journal (a writer that was killed: nothing checkpointed), and a reference row
  // missing, which every open finds.
  void makeDamagedFolderWithRows(int names) {
    { ASSERT_TRUE(openAppData(options()).ok()); }
    pid_t pid = fork();
    if (pid == 0) {
      auto d = db::Database::open(file(), db::Database::Mode::ReadWrite);
      d.exec("PRAGMA wal_autocheckpoint = 0");
      d.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(names) +
             ") INSERT INTO 生成名字(名字, 姓氏, 评分) SELECT '张' || i, '张', i % 100 FROM n");
      for (const char* e : {"张子涵_zhang zi han ", "李张伟_li zhang wei ", "王文_wang wen ", "赵一_zhao yi "})
        db::insertFavourite(d, e, "x.htm", "张");
      d.exec("DELETE FROM N81 WHERE rowid = 7");
      _exit(0);  // no close: the rows stay in newdata.dll-wal
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(fs::exists(file().string() + "-wal"));
    expected = {names, 4};
  }

  // Runs openAppData(repair) in a child that is killed at `step`; returns whether it was killed.
  bool repairKilledAt(const std::string& step) {
    pid_t pid = fork();
    if (pid == 0) {
      ::setenv("NAVRELO_TEST_KILL_AT", step.c_str(), 1);
      AppData a = openAppData(options(true));
      _exit(a.ok() ? 0 : 3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  tests::TempFolder t;
  fs::path carried = makeCarried(t / "carried");
  Rows expected;
};

}  // namespace

// SIGKILL at every step of a repair, then a plain start: before the repaired copy is complete
// the start undoes the repair and the damaged file still holds every row (and can be repaired
// again); from then on the start finishes it and the repaired file holds every row.
TEST_F(Repair, KilledAtAnyStepEveryRowIsThereOrTheRepairResumes) {
  struct Step {
    const char* name;
    bool finishedByNextStart;
  } steps[] = {
      {"build-written", false}, {"rows-copying", false}, {"rows-copied", false}, {"build-checked", false},
      {"ready", true},          {"kept-linked", true},   {"journal-moved", true}, {"swapped", true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    fs::remove_all(t / "root");
    makeDamagedFolderWithRows(3000);
    ASSERT_TRUE(repairKilledAt(s.name)) << "the kill point was not reached";

    AppData next = openAppData(options());
    if (s.finishedByNextStart) {
      ASSERT_TRUE(next.ok()) << next.message;
      // Killed after the swap there is nothing left to finish.
      if (std::string(s.name) != "swapped") EXPECT_NE(next.notice.find("已完成"), std::string::npos) << next.notice;
      EXPECT_EQ(count(*next.db, "SELECT count(*) FROM 生成名字"), expected.names);
      EXPECT_EQ(db::favouriteEntries(*next.db).size(), 4u);
      EXPECT_EQ(count(*next.db, "SELECT count(*) FROM N81"), 81);
      // The damaged file is kept, with its journal, and names itself in the notice.
      const auto kept = keptCopies(folder());
      ASSERT_EQ(kept.size(), 1u);
      if (std::string(s.name) != "swapped") EXPECT_NE(next.notice.find(kept[0].string()), std::string::npos);
      next = AppData{};
      EXPECT_EQ(rowsOf(kept[0]), expected);
    } else {
      EXPECT_FALSE(next.ok());
      EXPECT_TRUE(next.damaged) << next.message;
      EXPECT_NE(next.notice.find("已撤销"), std::string::npos) << next.notice;
      EXPECT_EQ(rowsOf(file()), expected);
      EXPECT_TRUE(keptCopies(folder()).empty());
      // Nothing of the stopped repair is left over, and a repair now finds its work.
      AppData again = openAppData(options(true));
      ASSERT_TRUE(again.ok()) << again.message;
      EXPECT_FALSE(again.damagedCopy.empty());
      EXPECT_EQ(count(*again.db, "SELECT count(*) FROM 生成名字"), expected.names);
      EXPECT_EQ(db::favouriteEntries(*again.db).size(), 4u);
    }
    for (const auto& e : fs::directory_iterator(folder()))
      EXPECT_EQ(e.path().filename().string().find(".repair"), std::string::npos) << e.path();
  }
}

// The counts a repair reports are what the repaired file holds; an unreadable stretch is
// reported as a loss of unknown size, never "丢失 0 行".
TEST_F(Repair, ReportsTheRowsTheRepairedFileHolds) {
  makeDamagedFolderWithRows(2000);
  // The favourites' only page wiped: the table cannot be read at all.
  int64_t page = 0, pageSize = 0;
  {
    auto d = db::Database::open(file(), db::Database::Mode::ReadWrite);
    d.exec("INSERT INTO N81(num) VALUES ('7')");  // the reference rows are whole again
    d.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    page = count(d, "SELECT rootpage FROM sqlite_master WHERE name = '自选列表'");
    pageSize = count(d, "PRAGMA page_size");
  }
  {
    std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((page - 1) * pageSize);
    const std::string zeros(static_cast<size_t>(pageSize), '\0');
    f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  }
  AppData r = openAppData(options(true));
  ASSERT_TRUE(r.ok()) << r.message;
  ASSERT_EQ(r.kept.size(), 3u);
  EXPECT_EQ(r.kept[0].kept, count(*r.db, "SELECT count(*) FROM 生成名字"));
  EXPECT_EQ(r.kept[0].kept, 2000);
  EXPECT_EQ(r.kept[1].kept, count(*r.db, "SELECT count(*) FROM 自选列表"));
  EXPECT_NE(r.kept[1].lost, 0);
  EXPECT_EQ(r.message.find("丢失 0 行"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("自选列表 " + std::to_string(r.kept[1].kept) + " 行"), std::string::npos) << r.message;
}

// A writer storing names while a repair runs: the repair waits for the writer's session to end,
// the writer waits for the repair; every name a writer stored is in the database in use.
TEST_F(Repair, AWriterDuringTheRepairLosesNothing) {
  { ASSERT_TRUE(openAppData(options()).ok()); }
  std::atomic<bool> stop{false};
  std::atomic<int64_t> stored{0};
  std::atomic<int> sessions{0};
  std::thread writer([&] {
    for (int round = 0; !stop; ++round) {
      AppData a = openAppData(options());
      if (!a.ok()) continue;  // damaged: nothing stored, nothing claimed
      ++sessions;
      std::vector<db::NameRecord> batch;
      for (int i = 0; i < 200; ++i) {
        db::NameRecord r;
        r.name = "张" + std::to_string(round) + "_" + std::to_string(i);
        r.surname = "张";
        batch.push_back(r);
      }
      try {
        stored += db::insertNames(*a.db, batch);
      } catch (const db::DbError&) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the session stays open a while
    }
  });
  while (sessions < 3) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  {
    // Damage that the writer's opens notice from now on; the open sessions go on writing.
    auto d = db::Database::open(file(), db::Database::Mode::ReadWrite);
    d.exec("DELETE FROM N81 WHERE rowid = 9");
  }
  AppData r = openAppData(options(true));
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_FALSE(r.damagedCopy.empty());
  r = AppData{};
  const int before = sessions;
  while (sessions < before + 3) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  stop = true;
  writer.join();
  AppData after = openAppData(options());
  ASSERT_TRUE(after.ok()) << after.message;
  EXPECT_GT(stored.load(), 0);
  EXPECT_EQ(count(*after.db, "SELECT count(*) FROM 生成名字"), stored.load());
}

// A session that stays open keeps the repair from swapping the file under it: after waiting,
// the repair is refused in words and the file is as it was.
TEST_F(Repair, AnOpenSessionMakesTheRepairWaitThenRefuse) {
  makeDamagedFolderWithRows(100);
  {
    auto d = db::Database::open(file(), db::Database::Mode::ReadWrite);
    d.exec("INSERT INTO N81(num) VALUES ('7')");
  }
  AppData open = openAppData(options());
  ASSERT_TRUE(open.ok()) << open.message;
  {
    auto d = db::Database::open(file(), db::Database::Mode::ReadWrite);
    d.exec("DELETE FROM N81 WHERE rowid = 3");
  }
  const std::string before = readText(file());
  AppData r = openAppData(options(true));
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.busy);
  EXPECT_NE(r.message.find("正被其他程序使用"), std::string::npos) << r.message;
  EXPECT_TRUE(keptCopies(folder()).empty());
  EXPECT_EQ(count(*open.db, "SELECT count(*) FROM 生成名字"), 100);
  open = AppData{};
  AppData later = openAppData(options(true));
  ASSERT_TRUE(later.ok()) << later.message;
  EXPECT_EQ(count(*later.db, "SELECT count(*) FROM 生成名字"), 100);
}

namespace {

// A small tmpfs (root only); unmounted at scope end.
class SmallDisk {
 public:
  SmallDisk(const fs::path& at, const std::string& size) : at_(at) {
    fs::create_directories(at);
    ok_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
  }
  ~SmallDisk() {
    if (ok_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return ok_; }

 private:
  fs::path at_;
  bool ok_ = false;
};

}  // namespace

// Room for the carried copy but not for the rows: the repair fails, the damaged file stays in
// use with every row, and once there is room the repair succeeds.
TEST_F(Repair, ADiskWithoutRoomForTheRowsLeavesTheDamagedFileInUse) {
  SmallDisk disk(t / "root", "6m");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  makeDamagedFolderWithRows(20000);
  {
    auto d = db::Database::open(file(), db::Database::Mode::ReadWrite);
    d.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  const auto carriedSize = db::inflateBlock(readText(carried / kCarriedDatabase))->size();
  // Fill the disk, then free room for the carried copy and a little more.
  const fs::path filler = t / "root" / "filler";
  {
    std::ofstream f(filler, std::ios::binary);
    const std::string block(4096, 'f');
    while (f.write(block.data(), block.size())) {
    }
  }
  fs::resize_file(filler, fs::file_size(filler) - carriedSize - 16 * 1024);
  const std::string before = readText(file());
  AppData r = openAppData(options(true));
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.message.find("磁盘空间不足"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("保持原样"), std::string::npos) << r.message;
  EXPECT_EQ(readText(file()), before);
  EXPECT_TRUE(keptCopies(folder()).empty());
  for (const auto& e : fs::directory_iterator(folder()))
    EXPECT_EQ(e.path().filename().string().find(".repair"), std::string::npos) << e.path();

  fs::remove(filler);
  AppData again = openAppData(options(true));
  ASSERT_TRUE(again.ok()) << again.message;
  EXPECT_EQ(count(*again.db, "SELECT count(*) FROM 生成名字"), 20000);
  EXPECT_EQ(db::favouriteEntries(*again.db).size(), 4u);
}

// No room for the carried copy itself: nothing changes.
TEST_F(Repair, ACarriedCopyThatCannotBeWrittenChangesNothing) {
  makeDamagedFolderWithRows(50);
  const std::string before = readText(file());
  {
    ScopedWriteFault full([](const fs::path& p) { return p.filename().string().find("repair") != std::string::npos ? ENOSPC : 0; });
    AppData r = openAppData(options(true));
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message.find("磁盘空间不足"), std::string::npos) << r.message;
  }
  EXPECT_EQ(readText(file()), before);
  EXPECT_EQ(rowsOf(file()), expected);
  EXPECT_TRUE(keptCopies(folder()).empty());
}
