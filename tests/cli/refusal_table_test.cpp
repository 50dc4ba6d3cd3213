// SPDX-License-Identifier: GPL-3.0-or-later
// One table over every command and its options: each is given the values a careless or hostile
// caller might pass (empty, 40,000 characters, 100,000 spaces, Latin, emoji, a rare CJK
// character, bytes that are not UTF-8, control characters, negative and huge numbers, dates
// outside the calendar). Every refusal has the same shape: exit 2 for bad input, a Chinese
// message on stderr behind "navrelo <command>:", and with --json exactly one
// {"ok":false,"error":…,"code":…} document. Nothing crashes and nothing is accepted silently
// unless the slot names the value as one it can use.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_args.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"

using navrelo::tests::Ran;
using navrelo::tests::RunArgs;

namespace {

// The twelve kinds of hostile value tried in every slot; their order must match kKindNames,
// because the test loop turns each index from 0 to kKinds - 1 into a Kind and uses the same index
// for the name.
enum Kind { kEmpty, kLong, kSpaces, kLatin, kEmoji, kRare, kNotUtf8, kControl, kNegative, kHuge, kEarly, kLate };
// Must equal the number of enumerators above: the loop stops at kKinds, so a kind added without
// raising this is never tried, and the name table is sized by it.
constexpr int kKinds = 12;
// Shown inside angle brackets in each failure message in place of the value itself, which may be
// 100,000 spaces or raw bytes.
const char* const kKindNames[kKinds] = {"empty", "40000 characters", "100000 spaces", "Latin", "emoji", "rare CJK",
                                        "not UTF-8", "control characters", "negative", "huge", "date 1800",
                                        "date 2101"};

// Builds the argument text for a kind; each enumerator has its own case, so the final return is
// reached only for an int that is not a Kind.
std::string valueOf(Kind k) {
  switch (k) {
    case kEmpty: return "";
    case kLong: {
      std::string s;
      // Each repetition adds a three-byte UTF-8 character, so this is 40,000 characters but
      // 120,000 bytes, long in both counts.
      for (int i = 0; i < 40000; ++i) s += "名";
      return s;
    }
    case kSpaces: return std::string(100000, ' ');
    case kLatin: return "abc";
    case kEmoji: return "😀";
    case kRare: return "𪚥";  // U+2A6A5, outside the BMP
    // The byte 0xFF never occurs in valid UTF-8, so any UTF-8 check must reject this value.
    case kNotUtf8: return "\xD5\xC5\xFF";
    case kControl: return "\x01\x07\x1B[2J";
    case kNegative: return "-5";
    case kHuge: return "99999999999999999999999";
    case kEarly: return "1800-01-01";
    case kLate: return "2101-01-01";
  }
  return {};
}

// One place a value goes: the command line with "@" standing for it, and the kinds of value the
// slot may take as real input (a rare character is still a character): those are answered with
// exit 0 or fail for the environment (exit 1, e.g. no online dictionary set up) in the shared
// shape; every other kind must be refused with exit 2.
struct Slot {
  // The command line for one slot: "@" is replaced by the hostile value, and "@OUT" by a file path
  // inside the shared data root. Only elements that are exactly "@" are replaced.
  std::vector<std::string> args;
  // Empty by default, which means every one of the twelve kinds must be refused with exit 2.
  std::set<Kind> accepts = {};
};

// Built once, on the first call, and returned by reference to every test that asks for it.
const std::vector<Slot>& slots() {
  static const std::vector<Slot> table = {
      {{"almanac", "@"}},
      {{"almanac", "@", "2026-12"}},
      {{"almanac", "2026-01", "@"}},
      {{"animals", "@"}},
      {{"bazi", "@"}},
      {{"calendar", "@"}},
      {{"calendar", "--from", "@", "--to", "2026-01-31"}},
      {{"calendar", "--from", "2026-01-01", "--to", "@"}},
      {{"card", "@"}},
      {{"chart-text", "@", "01", "05", "08"}},
      {{"chart-text", "2014", "@", "05", "08"}},
      {{"chars", "@"}, {kRare}},
      {{"completion", "@"}},
      {{"combine", "--surname", "@", "子涵"}},
      {{"combine", "--surname", "李", "@"}},
      {{"dict", "@"}},
      {{"english", "--given", "@", "--sex", "男"}, {kRare}},
      {{"english", "--given", "伟", "--sex", "@"}},
      {{"export", "--surname", "@", "--format", "csv", "--out", "@OUT"}},
      {{"export", "--surname", "张", "--format", "@", "--out", "@OUT"}},
      {{"export", "--surname", "张", "--format", "csv", "--encoding", "@", "--out", "@OUT"}},
      {{"favourites", "@"}},
      {{"favourites", "add", "@"}},
      {{"favourites", "remove", "@"}},
      {{"favourites", "clear", "@"}},
      {{"favourites", "list", "--surname", "@"}},
      {{"festivals", "@"}},
      {{"festivals", "@", "2026"}},
      {{"filter", "@", "--surname", "张"}},
      {{"filter", "super", "--surname", "@"}},
      {{"filter", "super", "--surname", "张", "--min", "@"}},
      {{"filter", "super", "--surname", "张", "--mode", "@"}},
      {{"filter", "super", "--surname", "张", "--gender", "@"}},
      {{"filter", "super", "--surname", "张", "--second", "@"}},
      {{"filter", "super", "--surname", "张", "--strokes", "@"}},
      {{"filter", "super", "--surname", "张", "--strokes", "康熙", "--total-strokes", "@"}},
      {{"filter", "super", "--surname", "张", "--second-py", "@"}, {kLatin}},
      {{"filter", "super", "--surname", "张", "--contains", "@"}, {kRare}},
      {{"filter", "super", "--surname", "张", "--last-is", "@"}, {kRare}},
      {{"filter", "numerology", "--surname", "张", "--ren", "@"}},
      {{"filter", "numerology", "--surname", "张", "--sancai", "@"}},
      {{"fingerprint", "@", "--offline"}},
      {{"gender", "--age", "@", "--want", "男"}},
      {{"gender", "--age", "25", "--want", "@"}},
      {{"gender", "--age", "25", "--want", "男", "--name", "@"}, {kRare}},
      {{"generate", "--attempts", "3", "--surname", "@"}},
      {{"generate", "--attempts", "@"}},
      {{"generate", "--attempts", "3", "--seed", "@"}},
      {{"generate", "--attempts", "3", "--gender", "@"}},
      {{"generate", "--attempts", "3", "--length", "@"}},
      {{"generate", "--attempts", "3", "--mode", "@"}},
      {{"generate", "--attempts", "3", "--fixed", "@"}},
      {{"generate", "--attempts", "3", "--elements", "@"}},
      {{"horoscope", "@", "--offline"}},
      {{"horoscope", "Aries", "--period", "@", "--offline"}},
      {{"init", "@"}},
      {{"lookup", "@", "--out", "@OUT"}, {kRare}},
      {{"nickname", "--pattern", "@"}},
      {{"nickname", "--pattern", "AA", "--count", "@"}},
      {{"nickname", "--pattern", "AA", "--count", "3", "--seed", "@"}},
      {{"nickname", "--custom", "@"}},
      {{"nickname", "--pattern", "AA", "--count", "3", "--surname", "@"}},
      {{"number", "@", "--offline"}},
      {{"number", "13912345678", "--kind", "@", "--offline"}},
      {{"origin", "@"}, {kRare}},
      {{"pair", "@", "鼠", "牛", "--offline"}},
      {{"pair", "zodiac", "@", "牛", "--offline"}},
      {{"pair", "blood", "A", "@", "--offline"}},
      {{"pair", "sign", "@", "白羊座", "--offline"}},
      {{"poems", "@", "李白"}},
      {{"poems", "dynasty", "@"}},
      {{"poems", "poet", "@"}},
      {{"poems", "poem", "李白", "@"}},
      {{"poetry", "--surname", "@", "--chars", "生如夏花"}},
      {{"poetry", "--surname", "张", "--chars", "@"}},
      {{"profile", "@"}},
      {{"profile", "save", "姓氏=@"}},
      {{"profile", "save", "年=@"}},
      {{"profile", "save", "月=@"}},
      {{"profile", "save", "@"}},
      {{"quality", "@"}},
      {{"quality", "张三丰", "--gender", "@"}},
      {{"report", "@"}},
      {{"report", "张三丰", "--gender", "@"}},
      {{"score", "@"}},
      {{"termlist", "@"}},
      {{"termlist", "2026", "@"}},
      {{"terms", "@"}},
      {{"version", "@"}},
      {{"worldclock", "@"}},
      {{"ziwei", "@", "--sex", "男"}},
      {{"ziwei", "1990-06-15 10:30", "--sex", "@"}},
      {{"ziwei", "1990-06-15 10:30", "--sex", "男", "--detail", "@"}},
      {{"zodiac", "@"}},
  };
  return table;
}

// A rough check for Chinese text: it looks for a lead byte from E4 to E9 with at least two bytes
// after it. For "张", encoded as E5 BC A0, it returns true at i = 0. A string shorter than three
// bytes is never counted as Chinese.
bool hasHan(const std::string& s) {
  for (size_t i = 0; i + 2 < s.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // U+4E00 … U+9FFF: E4 B8 80 … E9 BF BF
    if (b0 >= 0xE4 && b0 <= 0xE9) return true;
  }
  return false;
}

// Every case in the suite shares one data folder. It is set up once, so the several thousand runs
// do not each pay for an init.
class RefusalTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new navrelo::tests::TempFolder;
    ASSERT_EQ(In({"init"}).code, 0);
    // A favourite is stored so that the favourites remove, clear and list slots run against a list
    // that is not empty.
    ASSERT_EQ(In({"favourites", "add", "张子涵"}).code, 0);
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  // Every run targets the shared folder. With the offscreen Qt platform, a command that starts the
  // desktop program can run without a display.
  static Ran In(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-root", root_->path().string()});
    return RunArgs(args, {"QT_QPA_PLATFORM=offscreen"});
  }
  // Created in SetUpTestSuite and deleted in TearDownTestSuite; it is valid only between those two
  // calls.
  static navrelo::tests::TempFolder* root_;
};
navrelo::tests::TempFolder* RefusalTable::root_ = nullptr;

// What is wrong with the run's refusal shape ("" when it holds).
std::string shapeProblem(const Ran& r, const std::string& command) {
  // The checks run in order and stop at the first one that fails, so the message names a single
  // problem. An exit other than 1 or 2 is never a valid refusal.
  if (r.signalled) return "killed by a signal";
  if (r.code != 1 && r.code != 2) return "exit " + std::to_string(r.code);
  const std::string prefix = "navrelo " + command;
  // The prefix is looked for at the first "navrelo " anywhere in stderr, not only at its start.
  // The comparison covers "navrelo <command>" without the colon.
  const auto line = r.err.find("navrelo ");
  if (line == std::string::npos || r.err.compare(line, prefix.size(), prefix) != 0)
    return "stderr lacks the prefix \"" + prefix + ":\": " + r.err.substr(0, 200);
  if (!hasHan(r.err)) return "stderr not Chinese: " + r.err.substr(0, 200);
  nlohmann::json j;
  try {
    // parse rejects trailing content that is not whitespace, so two documents, or a document
    // followed by text, lands in the catch.
    j = nlohmann::json::parse(r.out);
  } catch (const std::exception&) {
    return "stdout is not one JSON document: " + r.out.substr(0, 200);
  }
  // A missing "ok" defaults to true here, so it fails the check just as "ok":true does.
  if (!j.is_object() || j.value("ok", true) != false) return "JSON not ok:false: " + r.out.substr(0, 200);
  if (!j.contains("error") || !j["error"].is_string() || !hasHan(j["error"].get<std::string>()))
    return "JSON error missing or not Chinese: " + r.out.substr(0, 200);
  if (!j.contains("code") || !j["code"].is_string()) return "JSON code missing: " + r.out.substr(0, 200);
  const std::string code = j["code"];
  // Exit 2 must pair with badInput or notFound, and exit 1 with environment; an exit whose code
  // falls outside its own pair is a problem.
  if (r.code == 2 && code != "badInput" && code != "notFound") return "exit 2 with code " + code;
  if (r.code == 1 && code != "environment") return "exit 1 with code " + code;
  return {};
}

}  // namespace

TEST_F(RefusalTable, EveryOptionOfEveryCommandRefusesBadValuesInOneShape) {
  // The @OUT path; a refused export must not depend on whether this file already exists.
  const std::string outFile = (root_->path() / "out.csv").string();
  std::set<std::string> commands;
  int tried = 0, held = 0;
  std::map<std::string, int> failedByCommand;
  for (const Slot& slot : slots()) {
    commands.insert(slot.args[0]);
    for (int k = 0; k < kKinds; ++k) {
      const Kind kind = static_cast<Kind>(k);
      std::vector<std::string> args;
      std::string shown;
      for (const auto& a : slot.args) {
        args.push_back(a == "@" ? valueOf(kind) : a == "@OUT" ? outFile : a);
        shown += (a == "@" ? std::string("<") + kKindNames[k] + ">" : a) + " ";
      }
      // Every run asks for JSON, because shapeProblem parses stdout as the single refusal
      // document.
      args.push_back("--json");
      const Ran r = In(args);
      ++tried;
      std::string problem;
      // An accepted kind passes with exit 0 and no signal, and with exit 1 only in the refusal
      // shape. Otherwise exit 0 fails outright. Any other exit, including exit 2 for an accepted
      // kind, must have the shape and must be 2.
      if (slot.accepts.count(kind) && r.code == 0 && !r.signalled) {
        problem = {};
      } else if (slot.accepts.count(kind) && r.code == 1) {
        problem = shapeProblem(r, slot.args[0]);
      } else if (r.code == 0) {
        problem = "accepted with exit 0";
      } else {
        problem = shapeProblem(r, slot.args[0]);
        if (problem.empty() && r.code != 2) problem = "bad input answered with exit " + std::to_string(r.code);
      }
      if (problem.empty()) {
        ++held;
      } else {
        ++failedByCommand[slot.args[0]];
        // ADD_FAILURE lets the loop go on, so one run reports every failing slot and kind instead
        // of stopping at the first.
        ADD_FAILURE() << shown << ": " << problem;
      }
    }
  }
  // Every command of the program has a row: a new command without one fails here.
  const Ran help = RunArgs({"--help"});
  // Commands are read from the help text: after the "命令：" header, each line indented by two spaces
  // starts with a command name, and the first line not indented ends the list.
  const auto at = help.out.find("命令：\n");
  ASSERT_NE(at, std::string::npos);
  std::istringstream lines(help.out.substr(at + std::string("命令：\n").size()));
  std::string line;
  int listed = 0;
  while (std::getline(lines, line) && line.rfind("  ", 0) == 0) {
    // The name runs up to the first space after the indent. If a line has no such space, find
    // gives npos, and the count wraps to take the rest of the line.
    const std::string name = line.substr(2, line.find(' ', 2) - 2);
    ++listed;
    EXPECT_TRUE(commands.count(name)) << "no row for the command " << name;
  }
  // Together with the per-name check, this also fails when the table holds a command that the help
  // does not list.
  EXPECT_EQ(listed, static_cast<int>(commands.size()));
  // Printed on every run, so the held count stays visible even when nothing fails.
  std::printf("refusal table: %d of %d cases held over %zu commands\n", held, tried, commands.size());
  for (const auto& [command, n] : failedByCommand) std::printf("  %s: %d failed\n", command.c_str(), n);
}

// A refusal before the command runs (an unknown option, bytes that are not UTF-8) carries the
// command's prefix and the JSON code too.
TEST_F(RefusalTable, RefusalsOfTheParseHaveTheSameShape) {
  // Each case breaks the argument parse itself: an unknown option, an option with its value
  // missing, bytes that are not UTF-8, and an option given a value it does not take.
  const std::vector<std::vector<std::string>> cases = {
      {"calendar", "--bogus", "--json"},
      {"generate", "--surname", "--json"},
      {"score", "\xFF", "--json"},
      {"chart-text", "2000", "01", "01", "23", "--late-zi=yes", "--json"},
  };
  for (const auto& c : cases) {
    const Ran r = In(c);
    EXPECT_EQ(r.code, 2) << c[0];
    EXPECT_EQ(shapeProblem(r, c[0]), "") << c[0];
  }
}

// A damaged services.ini is named once by every lookup that reads it (exit 1, environment), never
// read as "no service set".
TEST(DamagedSettings, ServicesIniIsNamedByEveryLookup) {
  navrelo::tests::TempFolder root;
  ASSERT_EQ(RunArgs({"--data-root", root.path().string(), "init"}).code, 0);
  const auto services = root.path() / "vaviza" / "data" / "services.ini";
  std::ofstream(services, std::ios::binary) << "[服务]\r\nfortune1 http://f.example\r\n";
  const std::vector<std::vector<std::string>> lookups = {
      {"pair", "zodiac", "鼠", "牛"}, {"pair", "sign", "白羊座", "狮子座"}, {"number", "13912345678"},
      {"fingerprint", "xxoox"},      {"horoscope", "Aries"},           {"lookup", "子"}};
  for (auto args : lookups) {
    const std::string command = args[0];
    args.insert(args.begin(), {"--data-root", root.path().string()});
    args.push_back("--json");
    const Ran r = RunArgs(args);
    EXPECT_EQ(r.code, 1) << command << ": " << r.err;
    EXPECT_EQ(shapeProblem(r, command), "") << command;
    EXPECT_NE(r.err.find(services.string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("第 2 行不是“键=值”"), std::string::npos) << r.err;
    // A single newline on stderr means the damage is reported in one message, not once for each
    // service key read.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "named once: " << r.err;
  }
}

// A server that answers 500 with a page that even carries the markers: the answer is local and
// says why, exit 0 (the local method is a full answer).
TEST(ErrorPage, ALookupFallsBackAndSaysWhy) {
  navrelo::tests::TempFolder root;
  ASSERT_EQ(RunArgs({"--data-root", root.path().string(), "init"}).code, 0);
  navrelo::test::LocalHttpServer server([](const navrelo::test::RecordedRequest&) {
    // The body carries the markers a parser might look for, so only the 500 status can stop it
    // from being read as an answer.
    const std::string body = "<td>><font color=#FF0000>marker</font></td>";
    return "HTTP/1.1 500 Internal Server Error\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  });
  std::ofstream(root.path() / "vaviza" / "data" / "services.ini", std::ios::binary)
      << "[服务]\r\nfortune1=" << server.base() << "\r\nfortune2=" << server.base() << "\r\n";
  for (std::vector<std::string> args : {std::vector<std::string>{"pair", "zodiac", "鼠", "牛"},
                                        std::vector<std::string>{"number", "13912345678"},
                                        std::vector<std::string>{"fingerprint", "xxoox"}}) {
    args.insert(args.begin(), {"--data-root", root.path().string()});
    args.push_back("--json");
    const Ran r = RunArgs(args);
    // Exit 0 even though the server failed: the local answer is complete, and the note gives the
    // HTTP status as the reason for the fallback.
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["source"], "local") << r.out;
    EXPECT_NE(j["note"].get<std::string>().find("HTTP 500"), std::string::npos) << r.out;
  }
}
