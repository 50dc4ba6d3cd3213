// SPDX-License-Identifier: GPL-3.0-or-later
// Temporaries of writers killed before their rename are removed at the next start: only files
// named as our writer names them, only in our folders, only when their writer is gone.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/app_data.h"
#include "app/file_write.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A process id that ran and ended.
pid_t deadPid() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

void touch(const fs::path& p) { std::ofstream(p, std::ios::binary) << "partial"; }

}  // namespace

TEST(StaleTemporaries, OnlyOursOfDeadWritersGo) {
  navrelo::tests::TempFolder t;
  const std::string dead = std::to_string(deadPid());
  const std::string alive = std::to_string(getppid());
  const struct {
    std::string name;
    bool removed;
  } cases[] = {
      {".vaviza.ini.tmp-" + dead + "-12345-0", true},
      {".newdata.dll.tmp-" + dead + "-1-7", true},
      {".vaviza.ini.tmp-" + alive + "-12345-0", false},  // its writer still runs
      {"vaviza.ini.tmp-" + dead + "-12345-0", false},    // not our pattern: no leading dot
      {".vaviza.ini.tmp-" + dead + "-x-0", false},
      {".vaviza.ini.tmp-" + dead + "-1", false},
      {".notes.tmp", false},
      {"vaviza.ini", false},
  };
  for (const auto& c : cases) touch(t / c.name);
  fs::create_directory(t / (".dir.tmp-" + dead + "-1-1"));  // a folder is never removed
  fs::create_symlink(t / "vaviza.ini", t / (".link.tmp-" + dead + "-1-1"));
  EXPECT_EQ(navrelo::app::removeStaleTemporaries(t.path()), 2);
  for (const auto& c : cases) EXPECT_EQ(fs::exists(t / c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::exists(t / (".dir.tmp-" + dead + "-1-1")));
  EXPECT_TRUE(fs::is_symlink(t / (".link.tmp-" + dead + "-1-1")));
}

TEST(StaleTemporaries, TheNextStartRemovesThemFromTheDataFolderAndTheFavourites) {
  navrelo::tests::TempFolder root;
  navrelo::app::StartOptions o;
  o.dataRoot = root.path().string();
  ASSERT_TRUE(navrelo::app::openAppData(o).ok());
  const fs::path folder = root.path() / "vaviza" / "data";
  const fs::path favourites = folder / fs::path(std::u8string(u8"自选列表"));
  fs::create_directories(favourites);
  const std::string dead = std::to_string(deadPid());
  const fs::path left[] = {folder / (".vaviza.ini.tmp-" + dead + "-9-0"),
                           favourites / (".张子涵.htm.tmp-" + dead + "-9-1")};
  for (const auto& p : left) touch(p);
  const fs::path outside = root.path() / (".vaviza.ini.tmp-" + dead + "-9-0");  // not our folder
  touch(outside);
  ASSERT_TRUE(navrelo::app::openAppData(o).ok());
  for (const auto& p : left) EXPECT_FALSE(fs::exists(p)) << p;
  EXPECT_TRUE(fs::exists(outside));
}
