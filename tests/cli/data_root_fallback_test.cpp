// SPDX-License-Identifier: GPL-3.0-or-later
// A data root from the environment ($XDG_DATA_HOME) that cannot take the data folder: the data
// goes to the fallback root ($HOME) as before, and the command says so on stderr, naming the
// folder it could not use and why, and where the data went. Nothing is left behind by the
// writability probe.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "cli/run_args.h"

using navrelo::tests::Ran;
using navrelo::tests::RunArgs;
using navrelo::tests::TempFolder;
namespace fs = std::filesystem;

TEST(DataRootFallback, IsAnnouncedNamingFolderAndCause) {
  TempFolder t;
  std::ofstream(t / "afile") << "x";
  fs::create_directories(t / "readonly");
  ::chmod((t / "readonly").c_str(), 0555);
  const struct {
    fs::path xdg;
    const char* cause;
    bool rootCanWrite;  // permissions do not stop root
  } cases[] = {
      {t / "afile" / "share", "不是文件夹", false},
      {t / "readonly", "没有写入权限", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg.string());
    if (c.rootCanWrite && ::geteuid() == 0) continue;
    const fs::path home = t / ("home-" + c.xdg.filename().string());
    const std::vector<std::string> env = {"-NAVRELO_DATA_ROOT", "XDG_DATA_HOME=" + c.xdg.string(), "HOME=" + home.string()};
    const Ran r = RunArgs({"init", "--json"}, env);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["fallback"], true);
    const fs::path used = home / "vaviza" / "data";
    EXPECT_EQ(j["folder"], used.string());
    EXPECT_NE(r.err.find((c.xdg / "vaviza" / "data").string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.cause), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(used.string()), std::string::npos) << r.err;
    // The same for a command that only reads.
    const Ran g = RunArgs({"favourites", "list"}, env);
    EXPECT_EQ(g.code, 0) << g.err;
    EXPECT_NE(g.err.find(used.string()), std::string::npos) << g.err;
  }
  ::chmod((t / "readonly").c_str(), 0755);
}

TEST(DataRootFallback, UsableRootIsSilentAndKeepsNoProbe) {
  TempFolder t;
  const Ran r = RunArgs({"init"}, {"-NAVRELO_DATA_ROOT", "XDG_DATA_HOME=" + (t / "x").string(), "HOME=" + (t / "h").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(fs::exists(t / "h" / "vaviza"));
  for (const auto& e : fs::directory_iterator(t / "x" / "vaviza" / "data")) {
    const std::string name = e.path().filename().string();
    EXPECT_NE(name, "1.txt");
    EXPECT_NE(name.rfind(".probe", 0), 0u) << name;
  }
}
