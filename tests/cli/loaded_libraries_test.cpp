// SPDX-License-Identifier: GPL-3.0-or-later
// navrelo is the command line over the core: computing commands load neither Qt nor libcurl,
// the HTTP library is opened only by a command that goes online, and the desktop program is
// started from navrelo's own folder (its absence is reported, never ignored).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_args.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"
#include "text/gbk.h"

using navrelo::tests::Ran;
using navrelo::tests::RunArgs;
using navrelo::tests::RunProgram;
using navrelo::tests::TempFolder;

namespace {

// The dynamic linker reports each library it loads, at start and by dlopen, with LD_DEBUG=libs.
std::vector<std::string> loadedLibraries(const std::string& err) {
  std::vector<std::string> libs;
  size_t at = 0;
  const std::string marker = "calling init: ";
  while ((at = err.find(marker, at)) != std::string::npos) {
    at += marker.size();
    libs.push_back(err.substr(at, err.find('\n', at) - at));
  }
  return libs;
}

bool loads(const std::vector<std::string>& libs, const std::string& part) {
  for (const auto& l : libs)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(LoadedLibraries, ComputingCommandsLoadNeitherQtNorCurl) {
  TempFolder root;
  const std::vector<std::vector<std::string>> commands = {
      {"score", "张三丰"},          {"chars", "张"},
      {"calendar", "2024-02-10"},   {"bazi", "2024-02-10", "08:00"},
      {"terms", "2024"},            {"termlist", "2024"},
      {"almanac", "2024-02"},       {"ziwei", "2024-02-10", "08:00", "--sex", "男"},
      {"animals"},                  {"festivals", "2024"},
      {"zodiac", "03-15"},          {"number", "13800138000"},
      {"card", "2024-02-10"},       {"version"},
      {"--help"},
  };
  for (auto args : commands) {
    args.insert(args.begin(), {"--data-root", root.path().string()});
    const Ran r = RunArgs(args, {"LD_DEBUG=libs"});
    const auto libs = loadedLibraries(r.err);
    ASSERT_FALSE(libs.empty()) << "LD_DEBUG gave nothing for " << args[2];
    EXPECT_EQ(r.code, 0) << args[2] << ": " << r.out;
    EXPECT_FALSE(loads(libs, "libQt")) << args[2];
    EXPECT_FALSE(loads(libs, "libcurl")) << args[2];
    EXPECT_FALSE(loads(libs, "libgnutls")) << args[2];
  }
}

TEST(LoadedLibraries, AnOnlineCommandOpensCurlWhenItRuns) {
  navrelo::test::LocalHttpServer server([](const navrelo::test::RecordedRequest&) {
    return navrelo::test::LocalHttpServer::ok("<html><DIV id=tagContent>x</DIV></html>");
  });
  TempFolder root;
  ASSERT_EQ(RunArgs({"--data-root", root.path().string(), "init"}).code, 0);
  std::ofstream(root / "vaviza" / "data" / "services.ini", std::ios::binary)
      << navrelo::text::utf8ToGbk("[服务]\r\ndictionary=" + server.base() + "\r\n");
  const Ran r = RunArgs({"--data-root", root.path().string(), "lookup", "子涵", "--out", (root / "page.htm").string()},
                        {"LD_DEBUG=libs"});
  const auto libs = loadedLibraries(r.err);
  EXPECT_TRUE(loads(libs, "libcurl"));
  EXPECT_FALSE(loads(libs, "libQt"));
}

TEST(DesktopProgram, AMissingDesktopProgramIsReported) {
  // navrelo alone in a folder: nothing beside it to start.
  TempFolder alone;
  const auto copy = alone / "navrelo";
  std::filesystem::copy_file(NAVRELO_BINARY, copy);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
  for (auto args : {std::vector<std::string>{}, std::vector<std::string>{"--data-root", alone.path().string()}}) {
    const Ran r = RunProgram(copy.string(), args, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_FALSE(r.signalled);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("找不到桌面程序 " + (alone / "navrelo-desktop").string()), std::string::npos) << r.err;
  }
  // A command that needs the desktop program's time zones fails the same way, in JSON too.
  const Ran w = RunProgram(copy.string(), {"worldclock", "--json"});
  EXPECT_EQ(w.code, 1);
  const auto doc = nlohmann::json::parse(w.out);
  EXPECT_EQ(doc["ok"], false);
  EXPECT_NE(doc["error"].get<std::string>().find("找不到桌面程序"), std::string::npos) << w.out;
  // The computing commands do not need it.
  const Ran s = RunProgram(copy.string(), {"score", "张三丰", "--json"});
  EXPECT_EQ(s.code, 0) << s.err;
}

#ifdef NAVRELO_DESKTOP_BINARY
TEST(DesktopProgram, NoCommandStartsTheDesktopProgramWithTheEnvironment) {
  // The desktop program then refuses for want of a display: its message shows that it ran, and
  // with the environment navrelo had (no display variables).
  const Ran r = RunArgs({}, {"-DISPLAY", "-WAYLAND_DISPLAY", "-QT_QPA_PLATFORM"});
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_NE(r.err.find("没有可用的图形界面"), std::string::npos) << r.err;
  // worldclock is handed to it and gives the same answer as running it there directly.
  const Ran viaNavrelo = RunArgs({"worldclock", "2026-12-13 01:25:30", "--json"}, {"TZ=UTC"});
  const Ran direct = RunProgram(NAVRELO_DESKTOP_BINARY, {"worldclock", "2026-12-13 01:25:30", "--json"}, {"TZ=UTC"});
  EXPECT_EQ(viaNavrelo.code, 0) << viaNavrelo.err;
  EXPECT_EQ(viaNavrelo.out, direct.out);
}
#endif
