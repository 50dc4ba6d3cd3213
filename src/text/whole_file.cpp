/*
 * Replaces a file's contents as a whole. The bytes go to a sibling temporary file named with the
 * process id, are synced and closed, and the temporary file is then renamed over the target, so
 * the target shows either its old or its new bytes. Every failure removes the temporary file and
 * returns an Error naming the target and the system's reason. FileDescriptor closes the descriptor
 * on every return path.
 */
#include "text/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace navrelo::text {

namespace {

Error failure(const std::filesystem::path& file, int err) {
  return Error{"无法写入文件 " + file.string() + "：" + std::strerror(err)};
}

// Owns a descriptor so that every early return closes it.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting the close's own failure (a deferred write error shows up here).
  int close() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

}  // namespace

Result<void> WriteWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::path tmp = file;
  // The sibling name keeps the rename on one filesystem, and the pid keeps two processes from
  // writing the same temporary file.
  tmp += ".tmp-" + std::to_string(::getpid());
  FileDescriptor fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) return failure(file, errno);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so EIO stands in as the reported cause.
      const int err = n < 0 ? errno : EIO;
      fd.close();
      ::unlink(tmp.c_str());
      return failure(file, err);
    }
    done += static_cast<size_t>(n);
  }
  // fsync runs before rename so the data is on disk before the name points at it. close is checked
  // because it can report a deferred write error.
  if (::fsync(fd.get()) != 0 || fd.close() != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return failure(file, err);
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return failure(file, err);
  }
  return {};
}

}  // namespace navrelo::text
