// SPDX-License-Identifier: GPL-3.0-or-later
// navrelo ziwei: the grid on the terminal, the chart as JSON, refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "support/run_navrelo.h"

using navrelo::tests::RunNavrelo;
using nlohmann::json;

// Runs the tool for a male birth at 1990-06-15 10:30 and checks that the JSON chart matches the
// hand-worked chart: lunar 1990 month 5 day 23, 火六局, 命宫 丑 and 身宫 亥.
TEST(CliZiwei, JsonFields) {
  const auto r = RunNavrelo("ziwei '1990-06-15 10:30' --sex 男 --json");
  ASSERT_EQ(r.code, 0);
  // rfind at position 0 is a prefix test, so the key order (ok, then lunar, then year) is pinned
  // as well as the parsed content.
  EXPECT_EQ(r.out.rfind("{\"ok\":true,\"lunar\":{\"year\":1990,", 0), 0u) << r.out;
  const json j = json::parse(r.out);
  EXPECT_EQ(j["ok"], true);
  EXPECT_EQ(j["lunar"], json::parse(R"({"year":1990,"month":5,"day":23,"leap":false})"));
  EXPECT_EQ(j["yearStem"], "庚");
  EXPECT_EQ(j["yearBranch"], "午");
  EXPECT_EQ(j["hourBranch"], "巳");
  EXPECT_EQ(j["forward"], true);
  EXPECT_EQ(j["bureau"], "火六局");
  EXPECT_EQ(j["bureauNumber"], 6);
  EXPECT_EQ(j["lifePalace"], "丑");
  EXPECT_EQ(j["bodyPalace"], "亥");
  EXPECT_EQ(j["lifeMaster"], "巨门星");
  // The grid pads this 身主 as "火  星"; the JSON value carries no padding.
  EXPECT_EQ(j["bodyMaster"], "火星");
  EXPECT_EQ(j["voidBranches"], json::parse(R"(["午","未"])"));
  ASSERT_EQ(j["palaces"].size(), 12u);
  // The palaces array runs by branch from 子, not from the 命宫, so index 1 is 丑, the 命宫 of this
  // chart, and index 11 is 亥, the 身宫.
  const char* order[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(j["palaces"][i]["branch"], order[i]);
  const json& ming = j["palaces"][1];
  EXPECT_EQ(ming["name"], "命宫");
  EXPECT_EQ(ming["stem"], "己");
  EXPECT_EQ(ming["body"], false);
  // The first 大限 of a 火六局 chart starts at its 局 number: 6 to 15.
  EXPECT_EQ(ming["decadeAges"], json::parse("[6,15]"));
  EXPECT_EQ(j["palaces"][11]["name"], "夫妻宫");
  EXPECT_EQ(j["palaces"][11]["body"], true);
  EXPECT_EQ(j["palaces"][0]["stars"][0], json::parse(R"({"name":"武曲","transformation":"权","brightness":"旺"})"));
  EXPECT_EQ(j["palaces"][0]["stars"][1], json::parse(R"({"name":"天府","transformation":"","brightness":"庙"})"));
  EXPECT_EQ(j["palaces"][2]["growthStage"], "长生");
  EXPECT_EQ(j["palaces"][7]["growthStage"], "衰");
  EXPECT_EQ(j["palaces"][8]["doctorStar"], "博士");
  EXPECT_EQ(j["palaces"][6]["yearFrontStar"], "太岁");
  // Without --json the same grid, line for line (JSON lines carry no trailing blanks).
  std::string fromJson;
  // Rebuilds the grid from the "lines" array, one newline per entry.
  for (const std::string line : j["lines"]) fromJson += line + "\n";
  // Each plain line loses its trailing blanks, and trailing blank lines shrink to a single final
  // newline, so both texts follow the JSON convention.
  std::string plain, line;
  std::istringstream text(RunNavrelo("ziwei '1990-06-15 10:30' --sex 男").out);
  while (std::getline(text, line)) plain += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
  while (plain.size() > 1 && plain.substr(plain.size() - 2) == "\n\n") plain.pop_back();
  // Keeps the comparison meaningful: two empty texts would also be equal.
  EXPECT_GT(j["lines"].size(), 20u);
  EXPECT_EQ(fromJson, plain);
}

TEST(CliZiwei, DetailOptions) {
  // A woman in the yang 庚 year runs backward; detail 0 with stars 0 must leave the 博士, 长生 and
  // brightness fields as empty strings.
  const json j = json::parse(RunNavrelo("ziwei '1990-06-15 10:30' --sex 女 --detail 0 --stars 0 --json").out);
  EXPECT_EQ(j["forward"], false);
  for (const json& p : j["palaces"]) {
    EXPECT_EQ(p["doctorStar"], "");
    EXPECT_EQ(p["growthStage"], "");
    for (const json& s : p["stars"]) EXPECT_EQ(s["brightness"], "");
  }
}

TEST(CliZiwei, RefusalsExitTwo) {
  // Each command fails a different check: dates out of range, a nonexistent date or time, a
  // missing time, a missing or unknown sex, bad option values and an unknown option.
  const char* bad[] = {
      "ziwei '1901-02-18 12:00' --sex 男 --json", "ziwei '2049-01-01 12:00' --sex 男 --json",
      "ziwei '2016-02-30 12:00' --sex 男 --json", "ziwei '2016-02-03 24:00' --sex 男 --json",
      "ziwei '2016-02-03' --sex 男 --json",       "ziwei '2016-02-03 12:00' --json",
      "ziwei '2016-02-03 12:00' --sex 中 --json", "ziwei '2016-02-03 12:00' --sex 男 --detail 4 --json",
      "ziwei '2016-02-03 12:00' --sex 男 --stars x --json", "ziwei '2016-02-03 12:00' --sex 男 --seconds 3 --json",
  };
  for (const char* args : bad) {
    const auto r = RunNavrelo(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_EQ(r.out.rfind("{\"ok\":false,\"error\":\"", 0), 0u) << r.out;
    // Parsing without exceptions turns malformed output into a failed assertion instead of a
    // thrown exception.
    const json j = json::parse(r.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << args << ": " << r.out;
    EXPECT_EQ(j["ok"], false) << args;
    EXPECT_FALSE(j["error"].get<std::string>().empty()) << args;
  }
  // Without --json a refusal still exits with 2, but its out text stays empty.
  const auto plain = RunNavrelo("ziwei '2049-01-01 12:00' --sex 男");
  EXPECT_EQ(plain.code, 2);
  EXPECT_EQ(plain.out, "");
}
