#pragma once
// Every file the program writes goes through writeWholeFile: the bytes go to a fresh temporary
// file in the target's folder, are flushed and synced, and the temporary is renamed over the
// target. A reader therefore sees the old file or the new one, never a part; on any failure the
// old file stays, the temporary is removed and the cause comes back in words.
//
//   if (auto w = app::writeWholeFile(path, bytes); !w) err << w.message;
//
// The rename replaces a symbolic link at the target path by the new file; the link's target is
// never written.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace navrelo::app {

struct WriteOutcome {
  bool ok = true;
  std::string message;  // the failure in the user's language, naming the file and the cause
  int error = 0;        // errno of the failure
  explicit operator bool() const { return ok; }
};

WriteOutcome writeWholeFile(const std::filesystem::path& file, std::string_view bytes);

// A cause in words for an errno value ("磁盘空间不足", "路径过长", …).
std::string causeOf(int error);
// "无法写入文件 <file>：<cause>".
std::string writeFailureMessage(const std::filesystem::path& file, int error);

// Tests make chosen writes fail: while one is alive, a write whose target the predicate accepts
// fails with the errno it returns (0 lets the write through) after its temporary was written.
class ScopedWriteFault {
 public:
  using Rule = std::function<int(const std::filesystem::path& target)>;
  explicit ScopedWriteFault(Rule rule);
  ~ScopedWriteFault();
  ScopedWriteFault(const ScopedWriteFault&) = delete;
  ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

 private:
  Rule previous_;
};

}  // namespace navrelo::app
