// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/desktop_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace navrelo::cli {

// On Linux /proc/self/exe links to the running executable; when it cannot be read the path stays
// empty and the result is the bare program name, resolved against the current folder.
std::string desktopProgramPath() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::path();
  return (self.parent_path() / kDesktopProgramName).string();
}

// The first argument is replaced by the resolved path, the rest follow unchanged, and the list
// ends in nullptr as execv needs. errno is saved at once, before any later call can change it.
std::string execDesktopProgram(char** argv) {
  const std::string path = desktopProgramPath();
  std::vector<char*> args{const_cast<char*>(path.c_str())};
  for (char** a = argv + 1; *a; ++a) args.push_back(*a);
  args.push_back(nullptr);
  execv(path.c_str(), args.data());
  const int e = errno;
  if (e == ENOENT) return "找不到桌面程序 " + path + "（它应与 navrelo 安装在同一文件夹）";
  return "无法启动桌面程序 " + path + "：" + std::strerror(e);
}

}  // namespace navrelo::cli
