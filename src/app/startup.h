// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up steps of the desktop application that touch the desktop or the temporary folder.
// The window calls them (the command line does not); the paths are parameters so that tests
// never touch the real desktop or temp folder.
#include <filesystem>
#include <optional>
#include <string>

#include "app/data_directory.h"

namespace navrelo::app {

// The refusal to run from inside the temporary folder (a program started from an archive
// viewer): the message box text and title; the process then ends with exit code 0.
inline constexpr const char* kTempFolderMessage = "〖Navrelo取名软件提示您〗请解压后再运行本软件";
inline constexpr const char* kTempFolderTitle = "友情提示：";
inline constexpr const char* kCaption = "Navrelo取名软件 v38  2016.01.25升级";
inline constexpr const char* kStartTip = "提示：双击名字可以看到详细解释  右键点击可以使用更多的功能";
inline constexpr const char* kNoSurnameStatus = "正在设置宝宝相关信....";
inline constexpr const char* kShortcutName = "Navrelo取名软件.desktop";
// The menu entry an installed program finds in <prefix>/share/applications.
inline constexpr const char* kDesktopEntryName = "io.github.navrelo.Navrelo.desktop";

// $TMPDIR, else /tmp.
std::filesystem::path temporaryFolder(const EnvLookup& env = systemEnv());
// True when the program folder is the temp folder or lies inside it.
bool runsFromTemporaryFolder(const std::filesystem::path& programFolder, const std::filesystem::path& tempFolder);

// The XDG desktop folder: XDG_DESKTOP_DIR from the environment or from
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), else ~/Desktop.
std::filesystem::path desktopFolder(const EnvLookup& env = systemEnv());

// Recreates the launcher `Navrelo取名软件.desktop` in desktopFolder pointing at programFile.
// Nothing is done (false) when the desktop folder does not exist (it is never created) or
// when the program itself lives in the desktop folder.
bool refreshDesktopShortcut(const std::filesystem::path& desktopFolder, const std::filesystem::path& programFile);

}  // namespace navrelo::app
