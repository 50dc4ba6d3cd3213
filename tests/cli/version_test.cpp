// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo version`, `--version` and `-V`: the package version of CMake's project(VERSION) on the
// first line, then the licence; with --json one object naming both. Both programs answer alike.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <regex>

#include "cli/run_args.h"
#include "navrelo_version.h"

using navrelo::tests::Ran;
using navrelo::tests::RunProgram;

namespace {

std::vector<std::string> programs() {
  std::vector<std::string> p{NAVRELO_BINARY};
#ifdef NAVRELO_DESKTOP_BINARY
  p.push_back(NAVRELO_DESKTOP_BINARY);
#endif
  return p;
}

TEST(Version, EverySpellingPrintsVersionAndLicence) {
  ASSERT_TRUE(std::regex_match(std::string(NAVRELO_VERSION), std::regex(R"(\d+\.\d+(\.\d+)?)")));
  const std::vector<std::vector<std::string>> spellings = {
      {"version"}, {"--version"}, {"-V"}, {"--data-root", "/nonexistent", "--version"}};
  for (const auto& program : programs())
    for (const auto& args : spellings) {
      SCOPED_TRACE(program + " " + args.back());
      Ran r = RunProgram(program, args, {"-DISPLAY", "-WAYLAND_DISPLAY"});
      ASSERT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(r.err, "");
      const auto eol = r.out.find('\n');
      ASSERT_NE(eol, std::string::npos);
      EXPECT_EQ(r.out.substr(0, eol), std::string("navrelo ") + NAVRELO_VERSION);
      const std::string rest = r.out.substr(eol + 1);
      EXPECT_NE(rest.find("许可证：GPL-3.0-or-later"), std::string::npos) << rest;
      EXPECT_NE(rest.find("不提供任何担保"), std::string::npos) << rest;
    }
}

TEST(Version, JsonNamesVersionAndLicence) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"version", "--json"}, {"--json", "-V"}, {"--version", "--json"}}) {
    Ran r = RunProgram(NAVRELO_BINARY, args);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j, (nlohmann::json{{"ok", true}, {"version", NAVRELO_VERSION}, {"license", "GPL-3.0-or-later"}}));
  }
}

TEST(Version, OnlyInPlaceOfACommand) {
  // After a command the flag is that command's unknown option, refused as any other.
  for (const auto& args : std::vector<std::vector<std::string>>{{"score", "张三丰", "--version"}, {"version", "-V"}}) {
    Ran r = RunProgram(NAVRELO_BINARY, args);
    EXPECT_EQ(r.code, 2) << args[0] << ": " << r.out;
    EXPECT_FALSE(r.err.empty());
  }
}

}  // namespace
