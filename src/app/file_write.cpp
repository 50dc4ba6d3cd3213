#include "app/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>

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

WriteOutcome writeWholeFile(const fs::path& file, std::string_view bytes) {
  auto failed = [&](int e) { return WriteOutcome{false, writeFailureMessage(file, e), e}; };
  if (file.filename().empty()) return failed(EISDIR);
  const fs::path tmp = temporaryFor(file.parent_path().empty() ? fs::path(".") / file : file);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return failed(errno);
  int e = writeAll(fd, bytes) ? 0 : errno;
  if (e == 0 && ::fsync(fd) != 0) e = errno;
  if (e == 0) e = injectedFault(file);
  if (::close(fd) != 0 && e == 0) e = errno;
  if (e == 0 && ::rename(tmp.c_str(), file.c_str()) != 0) e = errno;
  if (e != 0) {
    ::unlink(tmp.c_str());
    return failed(e);
  }
  // The rename itself lives in the folder; sync it too so that it survives a power cut.
  int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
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

}  // namespace navrelo::app
