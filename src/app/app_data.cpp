#include "app/app_data.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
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

}  // namespace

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
  return "数据库文件 " + file.string() + " 已损坏：" + problem + "。";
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

    std::error_code ec;
    const fs::path dbFile = a.dir.file("newdata.dll");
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
      // The replacement is made and checked before the damaged file is touched: a bad carried
      // copy leaves everything as it was.
      const fs::path fresh = withSuffix(dbFile, ".new");
      if (!writeCarriedDatabase(fresh)) return a;
      if (auto bad = fullDatabaseProblem(fresh)) {
        fs::remove(fresh, ec);
        a.message = "随程序附带的数据库已损坏（" + bad->text + "），无法修复。";
        return a;
      }
      fs::path kept = withSuffix(dbFile, ".damaged-" + timeStamp());
      for (int i = 2; fs::exists(kept, ec); ++i) kept = withSuffix(dbFile, ".damaged-" + timeStamp() + "-" + std::to_string(i));
      fs::rename(dbFile, kept, ec);
      if (ec) {
        fs::remove(fresh, ec);
        a.message += "无法另存损坏的文件：" + causeOf(ec.value());
        return a;
      }
      // The journal files belong to the damaged copy.
      for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(withSuffix(dbFile, suffix), ec)) fs::rename(withSuffix(dbFile, suffix), withSuffix(kept, suffix), ec);
      }
      fs::rename(fresh, dbFile, ec);
      a.damaged = false;
      a.damagedCopy = kept;
      a.databaseWritten = true;
      auto repaired = std::make_unique<db::Database>(db::Database::open(dbFile, db::Database::Mode::ReadWrite));
      const bool hadJournal = fs::exists(withSuffix(kept, "-wal"), ec);
      a.kept = db::copyReadableRows(kept, *repaired, db::userTableNames());
      // Reading the kept copy made an empty journal beside it; it holds nothing of the copy.
      if (!hadJournal && fs::file_size(withSuffix(kept, "-wal"), ec) == 0 && !ec)
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(withSuffix(kept, suffix), ec);
      a.message = repairSummary(a.kept);
      a.db = std::move(repaired);
    } else {
      a.db = std::make_unique<db::Database>(db::Database::open(dbFile, db::Database::Mode::ReadWrite));
    }
    if (a.pagesChecked) {
      touch(checkedStamp(a.dir.folder));
      if (unclean) uncleanSessionFound(a.dir.folder, true);
    }
    a.session = Session::begin(a.dir.folder);
  } catch (const db::DbError& e) {
    a.db.reset();
    a.busy = e.busy();
    a.message = std::string("无法打开数据库：") + e.what();
  } catch (const std::exception& e) {
    a.db.reset();
    if (a.message.empty()) a.message = e.what();
  }
  return a;
}

}  // namespace navrelo::app
