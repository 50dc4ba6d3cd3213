// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "app/file_write.h"
#include "text/utf8.h"

namespace navrelo::app {

namespace fs = std::filesystem;

fs::path temporaryFolder(const EnvLookup& env) {
  if (auto t = env("TMPDIR")) return fs::path(*t);
  return fs::path("/tmp");
}

bool runsFromTemporaryFolder(const fs::path& programFolder, const fs::path& tempFolder) {
  // Compared folder by folder: a plain text search would take /home/u/tmp or /work/tmpx for
  // the temp folder /tmp, since that path is short and common on Linux.
  auto parts = [](const fs::path& p) {
    std::vector<std::string> out;
    for (const auto& e : p.lexically_normal())
      if (!e.empty()) out.push_back(e.string());
    return out;
  };
  const auto temp = parts(tempFolder), prog = parts(programFolder);
  if (temp.empty() || temp.size() > prog.size()) return false;
  return std::equal(temp.begin(), temp.end(), prog.begin());
}

fs::path desktopFolder(const EnvLookup& env) {
  auto home = env("HOME").value_or("");
  auto expand = [&](std::string v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
    return fs::path(v);
  };
  if (auto d = env("XDG_DESKTOP_DIR")) return expand(*d);
  fs::path config = env("XDG_CONFIG_HOME") ? fs::path(*env("XDG_CONFIG_HOME")) : fs::path(home) / ".config";
  std::ifstream in(config / "user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    line = text::trim(line);
    if (line.rfind("XDG_DESKTOP_DIR=", 0) == 0) return expand(line.substr(16));
  }
  return fs::path(home) / "Desktop";
}

bool refreshDesktopShortcut(const fs::path& desktop, const fs::path& programFile) {
  std::error_code ec;
  if (desktop.empty() || !fs::is_directory(desktop, ec)) return false;
  if (fs::equivalent(desktop, programFile.parent_path(), ec)) return false;
  fs::path link = desktop / fs::path(std::u8string(u8"Navrelo取名软件.desktop"));
  // An installed program has a menu entry of its own: the desktop gets a copy of it, so both
  // start the same way and show the same icon. A program run from a build gets its own entry.
  std::string body;
  fs::path installedEntry = programFile.parent_path().parent_path() / "share" / "applications" / kDesktopEntryName;
  if (std::ifstream entry{installedEntry, std::ios::binary}) {
    body.assign(std::istreambuf_iterator<char>(entry), {});
  } else {
    body = "[Desktop Entry]\nType=Application\nName=Navrelo取名软件\nExec=\"" + programFile.string() +
           "\"\nPath=" + programFile.parent_path().string() + "\nTerminal=false\nCategories=Utility;\n";
  }
  if (!writeWholeFile(link, body)) return false;
  fs::permissions(link, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add, ec);
  return true;
}

}  // namespace navrelo::app
