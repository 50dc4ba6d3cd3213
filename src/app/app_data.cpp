// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_data.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/file_write.h"
#include "db/compressed_block.h"
#include "db/schema.h"

namespace navrelo::app {

namespace {

void touch(const fs::path& p) {
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd >= 0) ::close(fd);
}

fs::path withSuffix(fs::path p, const std::string& suffix) {
  p += suffix;
  return p;
}

constexpr const char* kBuildSuffix = ".repair-build";  // being built: undone by a start
constexpr const char* kReadySuffix = ".repair";        // built and checked: finished by a start
constexpr const char* kKeptInfix = ".damaged-";

void syncPath(const fs::path& p, bool folder) {
  int fd = ::open(p.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void removeDatabaseFiles(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(withSuffix(file, suffix), ec);
}

// The kept copy of the damaged file: the name of a kept copy that is the same file as `live`
// (a repair stopped after it linked it), else a fresh second name linked to it now.
std::optional<fs::path> keepDamaged(const fs::path& live) {
  std::error_code ec;
  const std::string prefix = live.filename().string() + kKeptInfix;
  for (fs::directory_iterator it(live.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (n.rfind(prefix, 0) != 0 || n.ends_with("-wal") || n.ends_with("-shm")) continue;
    std::error_code same;
    if (fs::equivalent(it->path(), live, same) && !same) return it->path();
  }
  fs::path kept = withSuffix(live, kKeptInfix + timeStamp());
  for (int i = 2; fs::exists(fs::symlink_status(kept, ec)); ++i)
    kept = withSuffix(live, kKeptInfix + timeStamp() + "-" + std::to_string(i));
  if (::link(live.c_str(), kept.c_str()) != 0) return std::nullopt;
  return kept;
}

// Steps 3 and 4 of a repair (see app_data.h), also what a start does to finish a stopped one.
// Every step can be run again. Returns the kept copy, or nullopt with `why` set.
std::optional<fs::path> swapInRepaired(const fs::path& live, std::string& why) {
  std::error_code ec;
  const fs::path ready = withSuffix(live, kReadySuffix);
  std::optional<fs::path> kept;
  if (fs::exists(live, ec)) {
    kept = keepDamaged(live);
    if (!kept) {
      why = "无法另存损坏的文件：" + causeOf(errno);
      return std::nullopt;
    }
    syncPath(live.parent_path(), true);
    repairStep("kept-linked");
    // The journal belongs to the damaged file: left beside the new one it would be replayed
    // into it. An empty one (reading the file for the repair makes one) holds nothing.
    if (fs::file_size(withSuffix(live, "-wal"), ec) == 0 && !ec) fs::remove(withSuffix(live, "-wal"), ec);
    if (fs::exists(withSuffix(live, "-wal"), ec) && !fs::exists(withSuffix(*kept, "-wal"), ec))
      fs::rename(withSuffix(live, "-wal"), withSuffix(*kept, "-wal"), ec);
    if (fs::exists(withSuffix(live, "-wal"), ec)) {
      why = "无法另存损坏文件的日志：" + causeOf(ec ? ec.value() : EEXIST);
      return std::nullopt;
    }
    fs::remove(withSuffix(live, "-shm"), ec);
    repairStep("journal-moved");
  }
  if (::rename(ready.c_str(), live.c_str()) != 0) {
    why = "无法换上修复好的数据库：" + causeOf(errno);
    return std::nullopt;
  }
  syncPath(live.parent_path(), true);
  repairStep("swapped");
  return kept.value_or(fs::path());
}

int64_t rowsIn(db::Database& d, const std::string& table) {
  // Only the fixed user table names reach here.
  auto st = d.prepare("SELECT count(*) FROM \"" + table + "\"");
  return st.step() ? st.integer(0) : 0;
}

}  // namespace

void repairStep(const char* step) {
  const char* target = std::getenv("NAVRELO_TEST_KILL_AT");
  if (target && std::strcmp(target, step) == 0) ::kill(::getpid(), SIGKILL);
}

std::string finishOrUndoRepair(const fs::path& folder) {
  std::error_code ec;
  const fs::path live = folder / db::kDatabaseFile;
  const fs::path build = withSuffix(live, kBuildSuffix), ready = withSuffix(live, kReadySuffix);
  std::string notice;
  if (fs::exists(ready, ec)) {
    std::string why;
    auto kept = swapInRepaired(live, why);
    if (!kept) return "上次被中断的数据库修复无法完成：" + why + "。";
    notice = "上次被中断的数据库修复已完成";
    if (!kept->empty()) notice += "，损坏的数据库另存为 " + kept->string();
    notice += "。";
  }
  if (fs::exists(build, ec) || fs::exists(withSuffix(build, "-wal"), ec) || fs::exists(withSuffix(build, "-journal"), ec)) {
    removeDatabaseFiles(build);
    if (notice.empty()) notice = "上次被中断的数据库修复已撤销，数据库 " + live.string() + " 保持原样。";
  }
  return notice;
}

std::optional<fs::path> carriedFolder(const fs::path& programFolder) {
  std::error_code ec;
  for (const fs::path& base : {programFolder, programFolder.parent_path()}) {
    fs::path c = base / "navrelo-data";
    if (fs::exists(c / kCarriedDatabase, ec)) return c;
  }
  // Installed: <prefix>/bin/navrelo carries its data in <prefix>/share/navrelo.
  fs::path installed = programFolder.parent_path() / "share" / "navrelo";
  if (fs::exists(installed / kCarriedDatabase, ec)) return installed;
  return std::nullopt;
}

std::string damagedDatabaseMessage(const fs::path& file, const std::string& problem) {
  return db::damageMessage(file, problem) + "（损坏的文件会被保留）。";
}

std::string repairSummary(const std::vector<db::SalvagedTable>& kept) {
  std::string s = "已保留";
  int64_t lost = 0;
  bool unknown = false;
  for (size_t i = 0; i < kept.size(); ++i) {
    s += (i ? "、" : " ") + kept[i].table + " " + std::to_string(kept[i].kept) + " 行";
    if (kept[i].lost < 0) unknown = true;
    else lost += kept[i].lost;
  }
  s += unknown ? "；另有无法读取的行（数目不明）" : "；丢失 " + std::to_string(lost) + " 行";
  return s + "。";
}

namespace {

// The repair described in app_data.h, for a damaged dbFile; the caller holds the folder lock.
// On success a.db is the repaired file; on failure dbFile is as it was and a.message says why.
bool repairDatabase(AppData& a, const fs::path& dbFile, const std::function<bool(const fs::path&)>& writeCarried) {
  ExclusiveUse sole(a.dir.folder, db::kBusyTimeoutMs);
  if (!sole.held()) {
    a.busy = true;
    a.message += "数据库正被其他程序使用（另一个 Navrelo 窗口或命令），请关闭后再修复。";
    return false;
  }
  const fs::path build = withSuffix(dbFile, kBuildSuffix), ready = withSuffix(dbFile, kReadySuffix);
  removeDatabaseFiles(build);
  removeDatabaseFiles(ready);
  auto undo = [&](const std::string& why) {
    removeDatabaseFiles(build);
    removeDatabaseFiles(ready);
    a.message += "修复未完成，" + dbFile.string() + " 保持原样：" + why;
    return false;
  };
  const std::string before = a.message;
  if (!writeCarried(build)) {
    const std::string why = a.message;
    a.message = before;
    return undo(why);
  }
  if (auto bad = quickDatabaseProblem(build); bad && !bad->busy) {
    removeDatabaseFiles(build);
    a.message = "随程序附带的数据库已损坏（" + bad->text + "），无法修复。";
    return false;
  }
  repairStep("build-written");
  std::vector<db::SalvagedTable> kept;
  try {
    {
      auto fresh = db::Database::open(build, db::Database::Mode::ReadWrite);
      db::upgradeSchema(fresh);
      bool first = true;
      for (const auto& table : db::userTableNames()) {
        if (!first) repairStep("rows-copying");
        first = false;
        auto t = db::copyReadableRows(dbFile, fresh, {table});
        kept.insert(kept.end(), t.begin(), t.end());
      }
      repairStep("rows-copied");
      // What is reported is what the repaired file holds.
      for (auto& t : kept) t.kept = rowsIn(fresh, t.table);
      // A file of its own, without a journal beside it, ready to take the damaged one's place.
      fresh.exec("PRAGMA journal_mode=DELETE");
    }
    syncPath(build, false);
  } catch (const db::DbError& e) {
    return undo(std::string(e.what()) + "。");
  }
  if (auto bad = fullDatabaseProblem(build)) return undo("修复后的数据库未通过检查（" + bad->text + "）。");
  repairStep("build-checked");
  if (::rename(build.c_str(), ready.c_str()) != 0) return undo("无法保存修复好的数据库：" + causeOf(errno) + "。");
  syncPath(a.dir.folder, true);
  repairStep("ready");
  std::string why;
  auto keptCopy = swapInRepaired(dbFile, why);
  if (!keptCopy) {
    // Ready but not swapped in: the next start finishes it.
    a.message += "修复未完成：" + why + "。下次启动时将继续。";
    return false;
  }
  a.damaged = false;
  a.damagedCopy = *keptCopy;
  a.databaseWritten = true;
  a.kept = std::move(kept);
  a.message = repairSummary(a.kept);
  a.db = std::make_unique<db::Database>(db::Database::open(dbFile, db::Database::Mode::ReadWrite));
  return true;
}

}  // namespace

AppData openAppData(const StartOptions& o) {
  AppData a;
  try {
    EnvLookup env = o.env ? *o.env : systemEnv();
    const DataRoots roots = resolveDataRoots(o.dataRoot, env);
    const fs::path progDir = o.programFolder.empty() ? programFolder() : o.programFolder;
    auto choice = chooseDataDirectory(roots);
    if (!choice) {
      a.message = choice.message;
      return a;
    }
    ResetOutcome reset = applyResetMarker(progDir, choice->root);
    a.resetDone = reset.markerFound;
    a.resetMessage = reset.message;
    if (!choice.notice.empty()) a.resetMessage = choice.notice + (a.resetMessage.empty() ? "" : "\n") + a.resetMessage;
    if (!reset.movedTo.empty()) {
      // The folder in use is gone: set it up again on the same root.
      choice = chooseDataDirectory({choice->root, choice->root, true});
      if (!choice) {
        a.message = choice.message;
        return a;
      }
    }
    a.dir = *choice;

    FolderLock lock(a.dir.folder);
    if (!lock.held()) {
      a.message = "无法锁定数据文件夹 " + a.dir.folder.string() + "。";
      return a;
    }
    // A writer killed between its temporary and the rename leaves the temporary behind.
    removeStaleTemporaries(a.dir.folder);
    removeStaleTemporaries(a.dir.folder / fs::path(std::u8string(u8"自选列表")));
    const std::optional<fs::path> carried = o.carriedFolder.empty() ? carriedFolder(progDir) : o.carriedFolder;
    auto writeCarriedDatabase = [&](const fs::path& target) -> bool {
      if (!carried) {
        a.message = "找不到随程序附带的数据库（" + std::string(kCarriedDatabase) + "）。";
        return false;
      }
      auto block = readWholeFile(*carried / kCarriedDatabase);
      auto bytes = block ? db::inflateBlock(*block) : std::nullopt;
      if (!bytes) {
        a.message = "随程序附带的数据库已损坏：" + (*carried / kCarriedDatabase).string() + "。";
        return false;
      }
      if (auto w = writeWholeFile(target, *bytes); !w) {
        a.message = w.message + "。";
        return false;
      }
      return true;
    };

    a.notice = finishOrUndoRepair(a.dir.folder);
    if (!a.notice.empty()) a.resetMessage += (a.resetMessage.empty() ? "" : "\n") + a.notice;
    std::error_code ec;
    const fs::path dbFile = a.dir.file(db::kDatabaseFile);
    if (!fs::exists(dbFile, ec)) {
      if (!writeCarriedDatabase(dbFile)) return a;
      a.databaseWritten = true;
    }
    const fs::path page = a.dir.file(kCarriedOriginPage);
    if (!fs::exists(page, ec) && carried) {
      if (auto bytes = readWholeFile(*carried / fs::path(std::u8string(u8"姓氏起源.htm")))) writeWholeFile(page, *bytes);
    }

    const bool unclean = uncleanSessionFound(a.dir.folder, false);
    a.pagesChecked = o.repair || a.databaseWritten || unclean || !fs::exists(checkedStamp(a.dir.folder), ec);
    auto problem = a.pagesChecked ? fullDatabaseProblem(dbFile) : quickDatabaseProblem(dbFile);
    if (problem && problem->busy) {
      a.busy = true;
      a.message = problem->text + "。";
      return a;
    }
    if (problem) {
      a.damaged = true;
      a.message = damagedDatabaseMessage(dbFile, problem->text);
      if (!o.repair) return a;
      if (!repairDatabase(a, dbFile, writeCarriedDatabase)) return a;
    } else {
      a.db = std::make_unique<db::Database>(db::Database::open(dbFile, db::Database::Mode::ReadWrite));
    }
    try {
      db::upgradeSchema(*a.db);
    } catch (const db::DbError& e) {
      // A file that cannot take the unique key now (read-only, full) still works: adding a
      // favourite looks for the entry in the same statement. Damage is another matter.
      if (e.damaged()) throw;
    }
    if (a.pagesChecked) {
      touch(checkedStamp(a.dir.folder));
      if (unclean) uncleanSessionFound(a.dir.folder, true);
    }
    a.session = Session::begin(a.dir.folder);
  } catch (const db::DbError& e) {
    a.db.reset();
    a.busy = e.busy();
    a.damaged = a.damaged || e.damaged();
    a.message = e.damaged() ? std::string(e.what()) + "。" : std::string("无法打开数据库：") + e.what();
  } catch (const std::exception& e) {
    a.db.reset();
    if (a.message.empty()) a.message = e.what();
  }
  return a;
}

}  // namespace navrelo::app
