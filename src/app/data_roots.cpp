// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data_roots.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "app/file_write.h"

namespace navrelo::app {

EnvLookup systemEnv() {
  return [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
  };
}

DataRoots resolveDataRoots(std::string_view override, const EnvLookup& env) {
  DataRoots r;
  auto home = env("HOME");
  r.fallback = home ? fs::path(*home) : fs::path("/tmp");
  if (!override.empty()) {
    r.primary = fs::path(std::string(override));
    r.explicitRoot = true;
  } else if (auto x = env("XDG_DATA_HOME"); x && fs::path(*x).is_absolute()) {
    r.primary = fs::path(*x);
  } else {
    r.primary = r.fallback / ".local" / "share";
  }
  return r;
}

fs::path dataFolderUnder(const fs::path& root) { return root / "vaviza" / "data"; }

fs::path DataDirectory::file(std::string_view name) const {
  return folder / fs::path(std::u8string(name.begin(), name.end()));
}

namespace {

// Creates the folders and the empty probe; 0 or the errno of the step that failed.
int prepareFolder(const fs::path& folder, bool probe) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return ec.value();
  if (!fs::is_directory(folder, ec)) return ENOTDIR;
  if (!probe) return 0;
  // Older versions left their empty probe behind; a 1.txt with content is the user's own.
  const fs::path oldProbe = folder / "1.txt";
  if (fs::is_regular_file(fs::symlink_status(oldProbe, ec)) && fs::file_size(oldProbe, ec) == 0 && !ec)
    fs::remove(oldProbe, ec);
  const fs::path p = folder / (".probe-" + std::to_string(::getpid()));
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) {  // left by a killed process of the same id
    ::unlink(p.c_str());
    fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  }
  if (fd < 0) return errno;
  ::close(fd);
  if (::unlink(p.c_str()) != 0) return errno;
  return 0;
}

}  // namespace

DataDirectoryChoice chooseDataDirectory(const DataRoots& roots) {
  DataDirectoryChoice c;
  const fs::path primary = dataFolderUnder(roots.primary);
  std::error_code ec;
  if (roots.explicitRoot && fs::exists(roots.primary, ec) && !fs::is_directory(roots.primary, ec)) {
    c.message = "数据根目录 " + roots.primary.string() + " 不是文件夹。";
    return c;
  }
  const int e = prepareFolder(primary, true);
  if (e == 0) {
    c.dir = DataDirectory{roots.primary, primary, false};
    return c;
  }
  if (roots.explicitRoot) {
    c.message = "无法使用数据文件夹 " + primary.string() + "：" + causeOf(e) + "。";
    return c;
  }
  const fs::path fallback = dataFolderUnder(roots.fallback);
  if (int f = prepareFolder(fallback, false); f != 0) {
    c.message = "无法创建数据文件夹 " + primary.string() + "（" + causeOf(e) + "）或 " + fallback.string() + "（" +
                causeOf(f) + "）。";
    return c;
  }
  c.dir = DataDirectory{roots.fallback, fallback, true};
  c.notice = "数据文件夹 " + primary.string() + " 无法使用（" + causeOf(e) + "），数据改存在 " + fallback.string() + "。";
  return c;
}

fs::path programFile() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : p;
}

fs::path programFolder() { return programFile().parent_path(); }

std::string timeStamp() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

ResetOutcome applyResetMarker(const fs::path& programFolder, const fs::path& rootInUse) {
  ResetOutcome r;
  std::error_code ec;
  const fs::path marker = programFolder / "run.ini";
  const auto st = fs::symlink_status(marker, ec);
  if (ec || !fs::exists(st)) return r;
  r.markerFound = true;
  // A marker folder with content is not ours to empty: it is renamed instead.
  if (!fs::remove(marker, ec) || ec) {
    fs::path aside = marker;
    aside += ".used-" + timeStamp();
    std::error_code ec2;
    fs::rename(marker, aside, ec2);
    if (ec2) {
      r.message = "无法删除重置标记 " + marker.string() + "（" + causeOf(ec2.value()) + "），数据未重置。";
      return r;
    }
  }
  const fs::path vaviza = rootInUse / "vaviza";
  if (!fs::exists(fs::symlink_status(vaviza, ec))) {
    r.message = "已按 run.ini 重置：数据文件夹 " + vaviza.string() + " 原本不存在。";
    return r;
  }
  fs::path aside = rootInUse / ("vaviza.reset-" + timeStamp());
  for (int i = 2; fs::exists(fs::symlink_status(aside, ec)); ++i)
    aside = rootInUse / ("vaviza.reset-" + timeStamp() + "-" + std::to_string(i));
  // A rename moves a link as a link: its target is never touched.
  fs::rename(vaviza, aside, ec);
  if (ec) {
    r.message = "无法移走数据文件夹 " + vaviza.string() + "（" + causeOf(ec.value()) + "），数据未重置。";
    return r;
  }
  r.movedTo = aside;
  r.message = "已按 run.ini 重置数据：原数据文件夹已移到 " + aside.string() + "。";
  return r;
}

}  // namespace navrelo::app
