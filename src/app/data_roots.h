// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the data folder `<root>/vaviza/data/` lives, and the run.ini reset of that folder.
//
// Roots: the primary root is --data-root DIR / NAVRELO_DATA_ROOT when given, otherwise
// $XDG_DATA_HOME or ~/.local/share; the fallback root is $HOME. Without a given root the data
// folder lives on the primary root when a probe file can be written there (and removed again),
// otherwise on the fallback root (no probe there), which is announced: the user looks for the
// data where the environment says. A given root is used or refused, never swapped for another:
// the user chose where the data goes.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace navrelo::app {

namespace fs = std::filesystem;

struct DataRoots {
  fs::path primary;
  fs::path fallback;
  bool explicitRoot = false;  // primary came from --data-root / NAVRELO_DATA_ROOT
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

// The folder chosen, or why none could be: reads like an optional DataDirectory.
struct DataDirectoryChoice {
  std::optional<DataDirectory> dir;
  std::string message;  // why there is none, naming the folder and the cause
  std::string notice;   // on the fallback root: which folder could not be used, why, and where
                        // the data goes instead (for stderr and the window's status line)
  explicit operator bool() const { return dir.has_value(); }
  const DataDirectory& operator*() const { return *dir; }
  const DataDirectory* operator->() const { return &*dir; }
};

// Creates vaviza/ and vaviza/data/ on the primary root and proves it writable with a probe file
// that is removed at once (an empty `1.txt` left by older versions goes too). When that fails: a
// given root is refused with the cause; otherwise the folders are created on the fallback root
// (no probe) and `notice` says so.
DataDirectoryChoice chooseDataDirectory(const DataRoots& roots);

// The program's own file and folder (/proc/self/exe on Linux).
fs::path programFile();
fs::path programFolder();

struct ResetOutcome {
  bool markerFound = false;
  fs::path movedTo;     // where the data folder in use was moved; empty when there was none
  std::string message;  // what was done (or why not), for stderr and the status line
};

// The run.ini reset: when `<programFolder>/run.ini` exists (file, link or folder), the marker
// is removed — so it acts once — and `<root>/vaviza` of the root in use is moved aside to
// `<root>/vaviza.reset-<time>`. Nothing is deleted, nothing outside that root is touched; a
// marker that cannot be removed resets nothing.
ResetOutcome applyResetMarker(const fs::path& programFolder, const fs::path& rootInUse);

std::string timeStamp();  // local time as YYYYMMDD-HHMMSS, for names of kept copies

}  // namespace navrelo::app
