// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <optional>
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

// The same, for content produced piece by piece (an export of a million rows): the pieces go
// straight to the temporary, and only commit() puts the file in place. Dropped without a
// successful commit, the writer removes its temporary and the old file stays.
//
//   app::WholeFileWriter w(path);
//   while (more) w.write(piece);           // false once a write failed; later writes do nothing
//   if (auto o = w.commit(); !o) err << o.message;
class WholeFileWriter {
 public:
  explicit WholeFileWriter(const std::filesystem::path& file);
  ~WholeFileWriter();
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;

  bool write(std::string_view bytes);
  // Syncs and renames the temporary over the target; any earlier failure is reported here.
  WriteOutcome commit();
  // Gives up: removes the temporary (also what the destructor does).
  void abandon();

 private:
  std::filesystem::path file_, tmp_;
  int fd_ = -1;
  int error_ = 0;
};

// Removes the temporaries that writers killed before their rename left in `folder` (not its
// subfolders): only regular files named as writeWholeFile names them (".<name>.tmp-<pid>-<n>-<n>")
// whose process no longer runs. Returns how many were removed.
int removeStaleTemporaries(const std::filesystem::path& folder);
// True when `name` is a temporary of writeWholeFile; `pid` receives its writer's process id.
bool isWriterTemporary(const std::string& name, long* pid = nullptr);

// The whole content of a file; nullopt when it cannot be opened or read to its end.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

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
