#include "app/file_write.h"

#include <fcntl.h>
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
