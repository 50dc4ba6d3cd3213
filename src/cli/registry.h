// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line: `navrelo [--data-root DIR] <command> [args] [--json]`, parsed with CLI11.
//
// A command lives in src/cli/cmd_<name>.cpp, which defines `void register_<name>(Registry&)`;
// the build generates the calls, so a new command touches no shared file. A command is declared
// like this:
//
//   void register_hello(Registry& r) {
//     r.add({.name = "hello",
//            .summary = "greet a name",                      // its line in `navrelo --help`
//            .help = "Usage: navrelo hello NAME [--times N] [--loud] [--json]\n"
//                    "  --times N   how often (default 1)\n",  // `navrelo hello --help`
//            .options = {"--times"},                          // options that take a value
//            .flags = {"--loud"},                             // options without a value
//            .run = [](Context& ctx, const Args& args) {
//              if (args.positional.empty()) return ctx.fail(kBadInput, "请给出一个名字");
//              if (ctx.json) ctx.print(Json::object().set("name", args.positional[0]));
//              else ctx.out << "你好，" << args.positional[0] << "\n";
//              return kOk;
//            }});
//   }
//
// Whatever is not declared is refused before `run` with exit 2: an unknown option wherever it
// stands, an option without its value, a value given to a flag. --json, --data-root and --help
// are global and need no declaration. ctx.fail() reports a failure in the one shape every command
// shares: "navrelo <command>: <Chinese message>" on stderr and, with --json,
// {"ok":false,"error":<message>,"code":"badInput"|"environment"|"notFound"} on stdout.
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "text/json.h"

namespace navrelo::cli {

using text::Json;

// Exit codes: 0 done, 1 failed while running (disk, network, damaged data), 2 bad input.
enum ExitCode { kOk = 0, kFailed = 1, kBadInput = 2 };

// The "code" of a JSON failure. NotFound is input that names nothing the data holds (a
// character missing from the dictionary, an entry not in the list): exit 2 like other input
// the program cannot use.
enum class FailureKind { BadInput, Environment, NotFound };
const char* FailureCode(FailureKind kind);

struct Args {
  std::vector<std::string> positional;
  std::multimap<std::string, std::string> options;  // "--name" -> each value given, in order
  std::set<std::string> flags;                      // flags given
  std::set<std::string> declared;                   // every option and flag of the command

  bool flag(const std::string& name) const;
  bool has(const std::string& name) const;
  std::optional<std::string> value(const std::string& name) const;  // the last one given
  std::string valueOr(const std::string& name, const std::string& fallback) const;
  std::vector<std::string> values(const std::string& name) const;

 private:
  void checkDeclared(const std::string& name) const;
};

struct Context {
  std::string dataRoot;  // --data-root or NAVRELO_DATA_ROOT; empty: the platform default
  bool json = false;
  std::ostream& out;
  std::ostream& err;
  std::string command;    // the command being run ("" while the command line is parsed)
  bool reported = false;  // a failure has been printed in the shared shape

  // Reports a failure and returns `code` (kBadInput: "badInput", kFailed: "environment"). A
  // leading "navrelo <command>[ <sub>]: " of the message is kept as its prefix, otherwise
  // "navrelo <command>: " is put in front; the JSON error is the message without it.
  ExitCode fail(ExitCode code, const std::string& message);
  ExitCode notFound(const std::string& message);  // exit 2, code "notFound"
  // Prints one JSON document on stdout.
  void print(const Json& doc);
};

struct Command {
  std::string name;
  std::string summary;               // one line for `navrelo --help`
  std::string help;                  // full text for `navrelo <command> --help`
  std::vector<std::string> options;  // "--name" options that take one value (may repeat)
  std::vector<std::string> flags;    // "--name" options without a value
  std::function<int(Context&, const Args&)> run;
};

class Registry {
 public:
  void add(Command c);
  const Command* find(const std::string& name) const;
  const std::map<std::string, Command>& all() const { return commands_; }

 private:
  std::map<std::string, Command> commands_;
};

void registerAll(Registry& r);  // generated

// Runs the command line with argv (argv[0] excluded); returns the exit code.
int run(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err);

// True when argv holds nothing but the global --data-root (with its folder): the desktop starts.
bool startsDesktop(const std::vector<std::string>& argv);

std::string helpText(const Registry& r);

}  // namespace navrelo::cli
