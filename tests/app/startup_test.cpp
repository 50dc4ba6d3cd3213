// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "app/data_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <tuple>

#include "support/temp_folder.h"

using namespace navrelo::app;
namespace fs = std::filesystem;

// runsFromTemporaryFolder(prog, temp) holds only when prog is temp itself or lies below it by
// whole path components. A shared prefix such as /tmp2 or /tmpx, or a folder named tmp elsewhere,
// does not count. A trailing slash on temp makes no difference, and an empty temp matches nothing.
TEST(Startup, TemporaryFolderRefusal) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"/tmp/archive.zip.d/navrelo", "/tmp", true},
      {"/var/tmp/x", "/var/tmp/", true},
      {"/tmp", "/tmp", true},
      {"/opt/navrelo", "/tmp", false},
      // A folder merely named like the temp folder is no temp folder.
      {"/home/u/tmp/navrelo", "/tmp", false},
      {"/work/tmpx/navrelo", "/tmp", false},
      {"/tmp2/navrelo", "/tmp", false},
      {"/opt/navrelo", "", false},
  };
  for (const auto& [prog, temp, inside] : cases) EXPECT_EQ(runsFromTemporaryFolder(prog, temp), inside) << prog;
  // The injected lookup knows only TMPDIR, so temporaryFolder must take its answer from that
  // variable when it is set.
  auto env = [](const char* n) -> std::optional<std::string> {
    if (std::string(n) == "TMPDIR") return "/scratch";
    return std::nullopt;
  };
  EXPECT_EQ(temporaryFolder(env), fs::path("/scratch"));
}

TEST(Startup, DesktopFolderFromUserDirs) {
  navrelo::tests::TempFolder t;
  fs::create_directories(t / "config");
  // The $HOME in the user-dirs.dirs line is expanded from the injected HOME, so the desktop is
  // /home/u/桌面. The comment line before it is skipped.
  std::ofstream(t / "config" / "user-dirs.dirs") << "# x\nXDG_DESKTOP_DIR=\"$HOME/桌面\"\n";
  std::map<std::string, std::string> vars{{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", (t / "config").string()}};
  auto env = [&](const char* n) -> std::optional<std::string> {
    auto it = vars.find(n);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
  EXPECT_EQ(desktopFolder(env), fs::path("/home/u/桌面"));
  vars.erase("XDG_CONFIG_HOME");
  // With XDG_CONFIG_HOME pointing at a folder that has no user-dirs.dirs, desktopFolder falls back
  // to HOME plus Desktop.
  vars["XDG_CONFIG_HOME"] = (t / "none").string();
  EXPECT_EQ(desktopFolder(env), fs::path("/home/u/Desktop"));
}

TEST(Startup, ShortcutRecreatedNeverOnMissingDesktopOrFromDesktop) {
  navrelo::tests::TempFolder t;
  fs::path desk = t / "Desktop";
  // A missing desktop folder makes refreshDesktopShortcut return false rather than create the
  // folder.
  EXPECT_FALSE(refreshDesktopShortcut(desk, t / "prog" / "navrelo"));
  EXPECT_FALSE(fs::exists(desk));  // never created
  fs::create_directories(desk);
  fs::path link = desk / "Navrelo取名软件.desktop";
  std::ofstream(link) << "old";
  // An existing shortcut is overwritten, and the new one's Exec line holds the program's full path
  // in double quotes.
  EXPECT_TRUE(refreshDesktopShortcut(desk, t / "prog" / "navrelo"));
  std::ifstream in(link);
  std::string body((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(body.find("Exec=\"" + (t / "prog" / "navrelo").string() + "\""), std::string::npos);
  fs::remove(link);
  // A program that sits in the desktop folder itself gets no shortcut, and none is written.
  EXPECT_FALSE(refreshDesktopShortcut(desk, desk / "navrelo"));
  EXPECT_FALSE(fs::exists(link));
}

// For a program in a bin folder whose sibling share/applications holds kDesktopEntryName, the
// shortcut is a byte-for-byte copy of that entry. carriedFolder then maps the bin folder to
// share/navrelo.
TEST(Startup, InstalledProgramCopiesItsMenuEntryAndFindsItsData) {
  navrelo::tests::TempFolder t;
  fs::path desk = t / "Desktop";
  fs::create_directories(desk);
  fs::create_directories(t / "usr" / "bin");
  fs::create_directories(t / "usr" / "share" / "applications");
  fs::create_directories(t / "usr" / "share" / "navrelo");
  const std::string entry = "[Desktop Entry]\nType=Application\nName=Navrelo\nExec=navrelo\nIcon=x\n";
  std::ofstream(t / "usr" / "share" / "applications" / kDesktopEntryName) << entry;
  std::ofstream(t / "usr" / "share" / "navrelo" / "newdata.dll.block") << "x";

  ASSERT_TRUE(refreshDesktopShortcut(desk, t / "usr" / "bin" / "navrelo"));
  std::ifstream in(desk / "Navrelo取名软件.desktop");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), entry);

  auto carried = navrelo::app::carriedFolder(t / "usr" / "bin");
  ASSERT_TRUE(carried.has_value());
  EXPECT_EQ(*carried, t / "usr" / "share" / "navrelo");
}
