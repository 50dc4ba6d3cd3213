// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Is newdata.dll sound? Two depths of checking, and the markers that decide which one an open
// needs.
//
// Every open runs the cheap checks (header against file size, the tables, the unique index on
// 生成名字.名字, the reference tables' rows): a few milliseconds whatever the number of stored
// names. The page check (every page read) is paid only when it can find something new: on the
// first start of a data folder, after a session that did not close cleanly, and on repair.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace navrelo::app {

namespace fs = std::filesystem;

struct DatabaseProblem {
  std::string text;   // in words for the user
  bool busy = false;  // the file is locked by another program, not damaged
};

// The cheap checks. nullopt when they all hold.
std::optional<DatabaseProblem> quickDatabaseProblem(const fs::path& file);
// The cheap checks and then every page (PRAGMA quick_check), and the user's tables against
// their indexes (PRAGMA integrity_check of those tables): a damaged key of the unique name index
// would let a name be stored twice.
std::optional<DatabaseProblem> fullDatabaseProblem(const fs::path& file);

// Kept for callers that want the whole check in words.
inline std::optional<std::string> checkDatabaseFile(const fs::path& file) {
  if (auto p = fullDatabaseProblem(file)) return p->text;
  return std::nullopt;
}

// An exclusive lock on the data folder (flock on a lock file inside it), held for the first-start
// writes so that processes starting together take turns; the others wait, then see the finished
// files. Released at scope end.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The right to swap newdata.dll for a repaired copy: an exclusive lock on `newdata.dll.use`,
// which every open session holds shared for its life. Taken while holding the FolderLock, so no
// session starts meanwhile; it waits up to `wait` for the open sessions to end. Released at scope
// end.
class ExclusiveUse {
 public:
  ExclusiveUse(const fs::path& folder, int waitMs);
  ~ExclusiveUse();
  ExclusiveUse(const ExclusiveUse&) = delete;
  ExclusiveUse& operator=(const ExclusiveUse&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// One open session of the database: a marker file in `<folder>/.sessions/`, written at open and
// locked for the session's life, removed at a clean close. A marker whose lock nobody holds
// belongs to a session that ended without closing (crash, kill, power cut). The session also
// holds `newdata.dll.use` shared, so that a repair never swaps the file under it.
class Session {
 public:
  // Call while holding the FolderLock.
  static std::unique_ptr<Session> begin(const fs::path& folder);
  ~Session();  // the clean close
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

 private:
  Session(fs::path folder, fs::path marker, int fd, int useFd)
      : folder_(std::move(folder)), marker_(std::move(marker)), fd_(fd), useFd_(useFd) {}
  fs::path folder_, marker_;
  int fd_;
  int useFd_;
};

// True when a session of this folder ended without closing; with `clear`, their markers go.
// Call while holding the FolderLock.
bool uncleanSessionFound(const fs::path& folder, bool clear);

// The stamp left once the database of a folder passed the page check; its absence means a first
// start (or a file put there by hand), which is checked in full.
fs::path checkedStamp(const fs::path& folder);

}  // namespace navrelo::app
