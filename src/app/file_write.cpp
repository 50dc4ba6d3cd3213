// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>

namespace navrelo::app {

namespace fs = std::filesystem;

namespace {

std::mutex faultMutex;
ScopedWriteFault::Rule& faultRule() {
  static ScopedWriteFault::Rule rule;
  return rule;
}

int injectedFault(const fs::path& target) {
  std::lock_guard<std::mutex> lk(faultMutex);
  return faultRule() ? faultRule()(target) : 0;
}

// Unique per process and call, so that processes writing the same file never share a
// temporary.
fs::path temporaryFor(const fs::path& file) {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  std::string name = "." + file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                     std::to_string(salt) + "-" + std::to_string(counter++);
  return file.parent_path() / name;
}

bool digitsOnly(std::string_view s) {
  if (s.empty() || s.size() > 12) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

bool isWriterTemporary(const std::string& name, long* pid) {
  // "." + target + ".tmp-" + pid + "-" + salt + "-" + counter
  if (name.size() < 12 || name[0] != '.') return false;
  const auto at = name.rfind(".tmp-");
  if (at == std::string::npos || at < 2) return false;
  const std::string_view rest = std::string_view(name).substr(at + 5);
  const auto d1 = rest.find('-');
  const auto d2 = d1 == std::string_view::npos ? d1 : rest.find('-', d1 + 1);
  if (d2 == std::string_view::npos) return false;
  const auto p = rest.substr(0, d1), salt = rest.substr(d1 + 1, d2 - d1 - 1), n = rest.substr(d2 + 1);
  if (!digitsOnly(p) || !digitsOnly(salt) || !digitsOnly(n)) return false;
  if (pid) *pid = std::stol(std::string(p));
  return true;
}

int removeStaleTemporaries(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    long pid = 0;
    if (!isWriterTemporary(it->path().filename().string(), &pid)) continue;
    std::error_code sec;
    if (!fs::is_regular_file(it->symlink_status(sec))) continue;
    // A writer that still runs owns its temporary; a pid that cannot be signalled for lack of
    // permission is alive too.
    if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
      if (fs::remove(it->path(), sec)) ++removed;
  }
  return removed;
}

namespace {

bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string causeOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return "磁盘空间不足";
    case ENAMETOOLONG: return "路径过长";
    case EACCES:
    case EPERM: return "没有写入权限";
    case EROFS: return "磁盘为只读";
    case ENOENT: return "文件夹不存在";
    case ENOTDIR: return "路径中有一项不是文件夹";
    case EISDIR: return "目标是一个文件夹";
    case EEXIST: return "已有同名的文件，不是文件夹";
    case EIO: return "读写设备出错";
    case ELOOP: return "路径中的符号链接过多";
    default: return std::string("系统错误：") + std::strerror(error);
  }
}

std::string writeFailureMessage(const fs::path& file, int error) {
  return "无法写入文件 " + file.string() + "：" + causeOf(error);
}

WholeFileWriter::WholeFileWriter(const fs::path& file) : file_(file) {
  if (file.filename().empty()) {
    error_ = EISDIR;
    return;
  }
  tmp_ = temporaryFor(file.parent_path().empty() ? fs::path(".") / file : file);
  fd_ = ::open(tmp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd_ < 0) error_ = errno;
}

WholeFileWriter::~WholeFileWriter() { abandon(); }

bool WholeFileWriter::write(std::string_view bytes) {
  if (error_ != 0 || fd_ < 0) return false;
  if (!writeAll(fd_, bytes)) error_ = errno;
  return error_ == 0;
}

void WholeFileWriter::abandon() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(tmp_.c_str());
}

WriteOutcome WholeFileWriter::commit() {
  auto failed = [&](int e) { return WriteOutcome{false, writeFailureMessage(file_, e), e}; };
  if (fd_ < 0) return failed(error_ != 0 ? error_ : EBADF);
  int e = error_;
  if (e == 0 && ::fsync(fd_) != 0) e = errno;
  if (e == 0) e = injectedFault(file_);
  if (::close(fd_) != 0 && e == 0) e = errno;
  fd_ = -1;
  if (e == 0 && ::rename(tmp_.c_str(), file_.c_str()) != 0) e = errno;
  if (e != 0) {
    ::unlink(tmp_.c_str());
    error_ = e;
    return failed(e);
  }
  // The rename itself lives in the folder; sync it too so that it survives a power cut.
  int dir = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

WriteOutcome writeWholeFile(const fs::path& file, std::string_view bytes) {
  WholeFileWriter w(file);
  w.write(bytes);
  return w.commit();
}

ScopedWriteFault::ScopedWriteFault(Rule rule) {
  std::lock_guard<std::mutex> lk(faultMutex);
  previous_ = std::move(faultRule());
  faultRule() = std::move(rule);
}

ScopedWriteFault::~ScopedWriteFault() {
  std::lock_guard<std::mutex> lk(faultMutex);
  faultRule() = std::move(previous_);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(s).str();
}

}  // namespace navrelo::app
