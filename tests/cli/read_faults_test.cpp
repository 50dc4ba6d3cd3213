// SPDX-License-Identifier: GPL-3.0-or-later
// A database read that fails under a filter or the favourites reaches the caller of the command
// line as a failure: exit 1, a Chinese message naming the cause on stderr behind
// "navrelo <command>:", and with --json one {"ok":false,…} document and nothing else — never
// an empty list or "done". The commands run in this process, so that the injected fault meets
// the command's own connection.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "cli/registry.h"
#include "db/database.h"
#include "db/statements.h"
#include "support/reference_rows.h"
#include "support/temp_folder.h"

using namespace navrelo;

namespace {

struct Ran {
  int code = -1;
  std::string out, err;
};

Ran runIn(const std::filesystem::path& root, std::vector<std::string> args) {
  args.insert(args.begin(), {"--data-root", root.string()});
  std::ostringstream out, err;
  Ran r;
  r.code = cli::run(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace

TEST(CliReadFaults, AFailedReadIsAFailureOfTheCommand) {
  tests::TempFolder t;
  {
    auto d = tests::makeDataFolder(t.path());
    db::NameRecord r{"张子涵", "zhāng zǐ hán ", "火-水-水", "7-3-11", "11-3-12", "12,14,15,13,26", 95, "经典", "张"};
    db::insertName(d, r);
    db::insertFavourite(d, "张三_zhang san ", "张三.htm", "张");
  }
  const std::string exported = (t / "names.csv").string();
  struct Command {
    std::vector<std::string> args;
    const char* table;     // the statements that fail
    const char* prefix;    // of the message on stderr
    bool streams = false;  // text rows printed before the failure may stand
  } commands[] = {
      {{"filter", "super", "--surname", "张", "--min", "0"}, "FROM 生成名字", "navrelo filter: "},
      {{"filter", "numerology", "--surname", "张"}, "FROM 生成名字", "navrelo filter: "},
      {{"favourites", "list"}, "FROM 自选列表", "navrelo favourites: "},
      {{"favourites", "list", "--surname", "张"}, "FROM 自选列表", "navrelo favourites: "},
      {{"favourites", "clear", "张"}, "FROM 自选列表", "navrelo favourites: "},
      {{"favourites", "add", "张梓涵"}, "FROM 自选列表", "navrelo favourites: "},
      {{"export", "--surname", "张", "--format", "csv", "--out", exported}, "FROM 生成名字", "navrelo export: "},
      {{"poetry", "--surname", "张", "--chars", "生如夏花", "--no-quality"}, "INTO 生成名字", "navrelo poetry: ", true},
  };
  struct Fault {
    int code;
    const char* named;
  } faults[] = {{SQLITE_IOERR, "磁盘读写错误"}, {SQLITE_CORRUPT, "数据库已损坏"}};
  for (const auto& c : commands) {
    for (const auto& f : faults) {
      for (bool json : {false, true}) {
        std::vector<std::string> args = c.args;
        if (json) args.push_back("--json");
        std::string line;
        for (const auto& a : args) line += a + " ";
        SCOPED_TRACE(line + sqlite3_errstr(f.code));
        Ran r;
        {
          db::ScopedReadFault fault(c.table, f.code);
          r = runIn(t.path(), args);
        }
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err.rfind(c.prefix, 0), 0u) << r.err;
        EXPECT_NE(r.err.find(f.named), std::string::npos) << r.err;
        if (json) {
          nlohmann::json j;
          ASSERT_NO_THROW(j = nlohmann::json::parse(r.out)) << r.out;
          EXPECT_EQ(j["ok"], false);
          EXPECT_EQ(j["code"], "environment");
          EXPECT_NE(j["error"].get<std::string>().find(f.named), std::string::npos) << r.out;
        } else if (!c.streams) {
          EXPECT_EQ(r.out, "");  // not even the header of an empty table
        }
      }
    }
  }
  EXPECT_FALSE(std::filesystem::exists(exported));
  // Nothing was removed or added while the reads failed; without the fault the commands work.
  const Ran list = runIn(t.path(), {"favourites", "list", "--json"});
  EXPECT_EQ(list.code, 0) << list.err;
  EXPECT_EQ(nlohmann::json::parse(list.out)["entries"].size(), 1u) << list.out;
  const Ran filter = runIn(t.path(), {"filter", "super", "--surname", "张", "--min", "0", "--json"});
  EXPECT_EQ(filter.code, 0) << filter.err;
  EXPECT_EQ(nlohmann::json::parse(filter.out)["rows"].size(), 1u) << filter.out;
}
