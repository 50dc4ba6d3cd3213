#pragma once
// The data folder `<root>/vaviza/data/` and the first-start steps that need no window.
//
// Roots: the primary root is --data-root DIR / NAVRELO_DATA_ROOT when given, otherwise
// $XDG_DATA_HOME or ~/.local/share; the fallback root is $HOME. The data folder lives on the
// primary root when a probe file `1.txt` can be written there, otherwise on the fallback root
// (no probe there).
//
// Commands and windows get a ready data folder and an open database with ONE call:
//
//   app::AppData a = app::openAppData(ctx.dataRoot);
//   if (!a.ok()) { err << a.message; return 1; }       // a.damaged: offer `init --repair`
//   db::Database& d = *a.db;  a.dir.file("vaviza.ini") …
//
// openAppData runs, in order: the run.ini reset (marker beside the program), the choice of the
// data folder, writing the carried files that are missing (newdata.dll from its
// CompressedBlock, 姓氏起源.htm), and opening newdata.dll (WAL) after a check that the file is
// an intact database of this program. It never creates a desktop shortcut and never shows
// anything; the window does those steps itself (see startup.h).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "db/database.h"

namespace navrelo::app {

namespace fs = std::filesystem;

struct DataRoots {
  fs::path primary;
  fs::path fallback;
};

// Environment lookups are injectable so tests never read the real home folder.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
EnvLookup systemEnv();

// Resolves the two roots. override (from --data-root or NAVRELO_DATA_ROOT) replaces the
// primary root; empty means the platform default.
DataRoots resolveDataRoots(std::string_view override, const EnvLookup& env = systemEnv());

// `<root>/vaviza/data`.
fs::path dataFolderUnder(const fs::path& root);

struct DataDirectory {
  fs::path root;    // the root chosen (primary or fallback)
  fs::path folder;  // root/vaviza/data
  bool onFallback = false;
  // A file of the data folder, e.g. file("newdata.dll"). The name is UTF-8.
  fs::path file(std::string_view name) const;
};

// Creates vaviza/ and vaviza/data/ on the primary root and writes the empty probe 1.txt; when
// that fails, creates them on the fallback root (no probe). Returns the folder chosen; nullopt
// when neither root can hold it.
std::optional<DataDirectory> chooseDataDirectory(const DataRoots& roots);

// The program's own file and folder (/proc/self/exe on Linux).
fs::path programFile();
fs::path programFolder();

// The run.ini reset: when `<programFolder>/run.ini` exists, removes it and then deletes the
// folder `vaviza` under each root — exactly those two folders and what is inside them. A
// symbolic link inside is removed as a link, never followed; a `vaviza` that is itself a
// symbolic link is unlinked, its target untouched. A root is never deleted: a vaviza folder that
// is or holds a root (HOME given as <other root>/vaviza) is left in place. Returns true when
// the marker was present (and consumed).
bool applyResetMarker(const fs::path& programFolder, const DataRoots& roots);

// Where the carried files live: the folder `navrelo-data` beside the program (or one level up,
// for test executables in a sub folder of the build tree), or <prefix>/share/navrelo for an
// installed <prefix>/bin/navrelo. nullopt when not found.
std::optional<fs::path> carriedFolder(const fs::path& programFolder);
inline constexpr const char* kCarriedDatabase = "newdata.dll.block";  // CompressedBlock
inline constexpr const char* kCarriedOriginPage = "姓氏起源.htm";     // plain bytes

// Checks that a file is an intact newdata.dll: an SQLite file whose size matches its header,
// that opens, holds every table of the schema and passes a quick check. Returns the problem in
// words, or nullopt when the file is sound.
std::optional<std::string> checkDatabaseFile(const fs::path& file);

struct StartOptions {
  std::string dataRoot;      // replaces the primary root when not empty
  bool repair = false;       // a damaged newdata.dll is set aside and the carried copy restored
  fs::path programFolder;    // empty: programFolder() (run.ini and the carried files)
  fs::path carriedFolder;    // empty: carriedFolder(programFolder)
  std::optional<EnvLookup> env;  // empty: the real environment
};

struct AppData {
  DataDirectory dir;
  std::unique_ptr<db::Database> db;  // open newdata.dll; null when ok() is false
  bool resetDone = false;            // run.ini was found and consumed
  bool databaseWritten = false;      // newdata.dll was written from the carried copy
  bool damaged = false;              // newdata.dll is damaged (not opened unless repaired)
  fs::path damagedCopy;              // where a repaired file's damaged version was kept
  std::string message;               // why ok() is false, in words for the user

  bool ok() const { return db != nullptr; }
};

// The whole window-less first start (see the top of this file). Never throws.
AppData openAppData(const StartOptions& options);
inline AppData openAppData(const std::string& dataRoot) {
  StartOptions o;
  o.dataRoot = dataRoot;
  return openAppData(o);
}

// The message given for a damaged database (the window shows it and asks to restore).
std::string damagedDatabaseMessage(const fs::path& file, const std::string& problem);

}  // namespace navrelo::app
