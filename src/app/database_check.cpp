// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/database_check.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

#include "db/database.h"
#include "db/database_file.h"
#include "db/schema.h"

namespace navrelo::app {

namespace {

uint32_t be32(const std::string& s, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

std::optional<DatabaseProblem> headerProblem(const fs::path& file) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec) return DatabaseProblem{"无法读取文件"};
  std::string head(100, '\0');
  {
    std::ifstream in(file, std::ios::binary);
    if (!in.read(head.data(), 100)) return DatabaseProblem{"文件过短，不是完整的数据库"};
  }
  if (std::memcmp(head.data(), "SQLite format 3\0", 16) != 0) return DatabaseProblem{"文件不是数据库格式"};
  uint32_t pageSize = (static_cast<unsigned char>(head[16]) << 8) | static_cast<unsigned char>(head[17]);
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return DatabaseProblem{"数据库文件头已损坏"};
  // The page count in the header is valid when the change counter matches its copy; in WAL mode
  // newer pages may still sit in the -wal file, so only a file without one is measured.
  fs::path wal = file;
  wal += "-wal";
  bool walPending = fs::exists(wal, ec) && fs::file_size(wal, ec) > 0;
  if (!walPending && be32(head, 24) == be32(head, 92)) {
    uint64_t need = static_cast<uint64_t>(be32(head, 28)) * pageSize;
    if (need == 0 || size < need) return DatabaseProblem{"文件被截断，不是完整的数据库"};
  }
  if (size % pageSize != 0) return DatabaseProblem{"文件大小与数据库页不符"};
  return std::nullopt;
}

std::optional<DatabaseProblem> problem(const fs::path& file, bool pages) {
  if (auto h = headerProblem(file)) return h;
  try {
    auto d = db::Database::open(file, db::Database::Mode::ReadOnly);
    if (auto s = db::schemaProblem(d)) return DatabaseProblem{*s};
    if (pages) {
      auto st = d.prepare("PRAGMA quick_check(1)");
      if (!st.step() || st.text(0) != "ok") return DatabaseProblem{"数据库内容已损坏"};
      // quick_check reads every page but does not hold the index keys against the rows; for
      // the tables the user fills that is where a damaged key does harm. Fixed statements only.
      for (const char* sql : {"PRAGMA integrity_check('生成名字')", "PRAGMA integrity_check('自选列表')",
                              "PRAGMA integrity_check('排除汉字')"}) {
        auto ic = d.prepare(sql);
        if (!ic.step() || ic.text(0) != "ok") return DatabaseProblem{"数据表的索引已损坏"};
      }
    }
  } catch (const db::DbError& e) {
    if (e.busy()) return DatabaseProblem{"数据库正忙，请稍后再试", true};
    if (e.damaged()) return DatabaseProblem{"数据库内容已损坏"};
    return DatabaseProblem{std::string("数据库无法读取（") + e.what() + "）"};
  }
  return std::nullopt;
}

fs::path sessionsFolder(const fs::path& folder) { return folder / ".sessions"; }

}  // namespace

std::optional<DatabaseProblem> quickDatabaseProblem(const fs::path& file) { return problem(file, false); }
std::optional<DatabaseProblem> fullDatabaseProblem(const fs::path& file) { return problem(file, true); }

FolderLock::FolderLock(const fs::path& folder) {
  fd_ = ::open((folder / db::DatabaseFileWith(".lock")).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

fs::path checkedStamp(const fs::path& folder) { return folder / db::DatabaseFileWith(".checked"); }

namespace {
int openUseFile(const fs::path& folder) {
  return ::open((folder / db::DatabaseFileWith(".use")).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
}
}  // namespace

ExclusiveUse::ExclusiveUse(const fs::path& folder, int waitMs) {
  fd_ = openUseFile(folder);
  if (fd_ < 0) return;
  for (int waited = 0;; waited += 50) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= waitMs) break;
    ::usleep(50 * 1000);
  }
  ::close(fd_);
  fd_ = -1;
}

ExclusiveUse::~ExclusiveUse() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<Session> Session::begin(const fs::path& folder) {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  std::error_code ec;
  fs::create_directories(sessionsFolder(folder), ec);
  fs::path marker = sessionsFolder(folder) / (std::to_string(::getpid()) + "-" + std::to_string(salt) + "-" +
                                             std::to_string(counter++));
  int fd = ::open(marker.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    ::unlink(marker.c_str());
    return nullptr;
  }
  // Shared with every other session; only a repair (holding the FolderLock, as the caller does
  // now) ever holds it exclusively, so this never waits.
  int useFd = openUseFile(folder);
  if (useFd >= 0 && ::flock(useFd, LOCK_SH | LOCK_NB) != 0) {
    ::close(useFd);
    useFd = -1;
  }
  return std::unique_ptr<Session>(new Session(folder, marker, fd, useFd));
}

Session::~Session() {
  // The use lock goes first: a repair waiting for it holds the folder lock taken below.
  if (useFd_ >= 0) ::close(useFd_);
  // Under the folder lock, so that a starting process never takes this marker for a crashed one
  // between the unlink and the close.
  FolderLock lock(folder_);
  ::unlink(marker_.c_str());
  ::close(fd_);
}

bool uncleanSessionFound(const fs::path& folder, bool clear) {
  std::error_code ec;
  bool found = false;
  for (fs::directory_iterator it(sessionsFolder(folder), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      found = true;
      if (clear) ::unlink(it->path().c_str());
    }
    ::close(fd);
  }
  return found;
}

}  // namespace navrelo::app
