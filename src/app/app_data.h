// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Commands and windows get a ready data folder and an open database with ONE call:
//
//   app::AppData a = app::openAppData(ctx.dataRoot);
//   if (!a.ok()) { err << a.message; return 1; }       // a.damaged: offer `init --repair`
//   db::Database& d = *a.db;  a.dir.file("vaviza.ini") …
//
// openAppData runs, in order: the choice of the data folder, the run.ini reset (marker beside
// the program) of that folder, then — holding the data folder's lock, so that processes
// starting together take turns — writing the carried files that are missing (newdata.dll from
// its CompressedBlock, 姓氏起源.htm), checking newdata.dll (see database_check.h), a repair when
// asked, and opening it (WAL). It never creates a desktop shortcut and never shows anything; the
// window does those steps itself (see startup.h). The session ends cleanly when AppData goes.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data_roots.h"
#include "app/database_check.h"
#include "db/database.h"
#include "db/database_file.h"
#include "db/salvage.h"

namespace navrelo::app {

// Where the carried files live: the folder `navrelo-data` beside the program (or one level up,
// for test executables in a sub folder of the build tree), or <prefix>/share/navrelo for an
// installed <prefix>/bin/navrelo. nullopt when not found.
std::optional<fs::path> carriedFolder(const fs::path& programFolder);
inline const std::string kCarriedDatabase = db::DatabaseFileWith(".block");  // CompressedBlock
inline constexpr const char* kCarriedOriginPage = "姓氏起源.htm";     // plain bytes

struct StartOptions {
  std::string dataRoot;      // replaces the primary root when not empty
  bool repair = false;       // check every page; a damaged newdata.dll is set aside, the carried
                             // copy restored and the readable rows of the user's tables kept
  fs::path programFolder;    // empty: programFolder() (run.ini and the carried files)
  fs::path carriedFolder;    // empty: carriedFolder(programFolder)
  std::optional<EnvLookup> env;  // empty: the real environment
};

struct AppData {
  DataDirectory dir;
  std::unique_ptr<Session> session;   // declared before db: the database closes first
  std::unique_ptr<db::Database> db;   // open newdata.dll; null when ok() is false
  bool resetDone = false;             // run.ini was found and consumed
  std::string resetMessage;           // what the reset did, for stderr and the status line; also
                                      // carries the notice below and the move to the fallback root
  bool databaseWritten = false;       // newdata.dll was written from the carried copy
  bool pagesChecked = false;          // the page check ran at this open
  bool damaged = false;               // newdata.dll is damaged (not opened unless repaired)
  bool busy = false;                  // newdata.dll is locked by another program
  fs::path damagedCopy;               // where a repaired file's damaged version was kept
  std::vector<db::SalvagedTable> kept;  // rows present after a repair, per user table
  std::string notice;                 // an interrupted repair found and finished or undone
  std::string message;                // why ok() is false, in words for the user

  bool ok() const { return db != nullptr; }
};

// The whole window-less first start (see the top of this file). Never throws.
AppData openAppData(const StartOptions& options);
inline AppData openAppData(const std::string& dataRoot) {
  StartOptions o;
  o.dataRoot = dataRoot;
  return openAppData(o);
}

// A repair never loses a row, whenever it is stopped (see finishOrUndoRepair). Under the folder
// lock and holding newdata.dll exclusively (ExclusiveUse: a session of another process makes it
// wait, then refuse), it
//   1. writes the carried copy to newdata.dll.repair-build and copies every readable row of the
//      user's tables into it, then checks it;
//   2. renames it to newdata.dll.repair: from here on the repair is finished, not undone;
//   3. keeps the damaged file as newdata.dll.damaged-<time> (a second name of the same file)
//      with its journal;
//   4. swaps with one rename of newdata.dll.repair over newdata.dll.
// Any failure before 4 leaves newdata.dll as it was.
//
// A start that finds a repair stopped (killed, power cut) undoes it when it stopped in 1 and
// finishes it from 3 on otherwise; the AppData's notice says which. Called by openAppData under
// the folder lock; returns that notice ("" when there was nothing to do).
std::string finishOrUndoRepair(const fs::path& folder);

// Tests stop a repair at a named step: when NAVRELO_TEST_KILL_AT names the step, the process
// kills itself there (SIGKILL), as a crash or power cut would. Steps: "build-written",
// "rows-copying", "rows-copied", "build-checked", "ready", "kept-linked", "journal-moved",
// "swapped".
void repairStep(const char* step);

// The message given for a damaged database (the window shows it and asks to restore).
std::string damagedDatabaseMessage(const fs::path& file, const std::string& problem);
// What a repair kept and lost, in one line: "已保留 生成名字 5000 行、自选列表 2 行；丢失 0 行。"
// The kept counts are the rows present in the repaired file.
std::string repairSummary(const std::vector<db::SalvagedTable>& kept);

}  // namespace navrelo::app
