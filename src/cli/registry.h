// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line: `navrelo [--data-root DIR] <command> [args] [--json]`, parsed with CLI11.
//
// A command lives in src/cli/cmd_<name>.cpp, which defines `void register_<name>(Registry&)`;
// the build generates the calls, so a new command touches no shared file. A command is declared
// like this:
//
//   void register_hello(Registry& r) {
//     Help help{.usage = {"名字"},
//               .description = "向一个名字问好。\n",
//               .options = {{"--times", "次数", "问好几次，默认 1"}, {"--loud", "", "大声"}},
//               .examples = {"navrelo hello 小明", "navrelo hello 小明 --times 2 --json"}};
//     r.add({"hello", "问好", "", {}, {},
//            [](Context& ctx, const Args& args) {
//              if (args.positional.empty()) return ctx.fail(kBadInput, "请给出一个名字");
//              if (ctx.json) return ctx.answer(Json::object().set("name", args.positional[0]));
//              ctx.out << "你好，" << args.positional[0] << "\n";
//              return kOk;
//            }},
//           std::move(help));
//   }
//
// The help (`navrelo hello --help`) and the shell completions are generated from `help`; an
// option without a meaning is refused when the command is added.
//
// Whatever is not declared is refused before `run` with exit 2: an unknown option wherever it
// stands, an option without its value, a value given to a flag. --json, --data-root and --help
// are global and need no declaration. ctx.fail() reports a failure in the one shape every command
// shares: "navrelo <command>: <Chinese message>" on stderr and, with --json,
// {"ok":false,"error":<message>,"code":"badInput"|"environment"|"notFound"} on stdout; ctx.answer()
// prints a success in the shared contract, {"ok":true,…} (docs/json.md, schemas/<command>.json).
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "domain/result.h"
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
  // A failure a core function returned, in the same shape: exit 2 ("badInput") for
  // Cause::BadInput, 1 ("environment") for the others.
  ExitCode fail(const Error& why);
  // Prints one JSON document on stdout.
  void print(const Json& doc);
  // Prints a success answer in the shared contract: {"ok":true, …fields} with every text value
  // trimmed. In a batch (`answers` set) the answer, like a failure, joins the batch instead: its
  // text is appended, comma-separated, so that a long batch holds no tree of documents.
  ExitCode answer(Json fields);
  std::string* answers = nullptr;
};

// The names of a command that takes several (score, quality, report, chars): each positional
// word, or with the one word "-" each non-empty line of stdin. One name (or none) runs `one`
// alone with its answer as usual; several run it in turn, and with --json the answers are
// collected into one {"ok":…,"answers":[…]} (ok false and exit 1 when any failed; every answer
// is present). Without --json the answers follow each other, a blank line between them.
int RunBatch(Context& ctx, const Args& args, const std::function<int(const std::string& name)>& one);

// A text of several lines as the JSON contract carries it: an array of its lines (CR LF or LF),
// each without trailing blanks, trailing empty lines dropped.
Json TextLines(std::string_view text);
// "7-3-4" or "11,3,18": the whole numbers of a stored column as an array; a part that is no
// number is kept as text, never read as 0.
Json NumberList(std::string_view text);

// One option of a command, as the parser accepts it and as its help and completion show it.
struct Option {
  std::string name;     // "--surname"
  std::string value;    // what the value is, for the help ("姓"); empty for a flag
  std::string meaning;  // what it does, in Chinese
};

// What `navrelo <command> --help`, `navrelo help <command>` and the shell completions are
// generated from. Its options are the command's declarations: nothing else is accepted.
struct Help {
  std::vector<std::string> usage;     // the forms of the arguments after the name, one per line
  std::string description;            // what the command does (lines end with "\n")
  std::vector<Option> options;
  std::vector<std::string> examples;  // whole command lines
  std::string exits;                  // what the exit codes mean beyond the shared three
};

struct Command {
  std::string name;
  std::string summary;               // one line for `navrelo --help`
  std::string help;                  // description of a command without `doc`
  std::vector<std::string> options;  // "--name" options that take one value (may repeat)
  std::vector<std::string> flags;    // "--name" options without a value
  std::function<int(Context&, const Args&)> run;
  Help doc;
};

class Registry {
 public:
  void add(Command c);
  // A command declared with its help: the options and flags are those of `doc`.
  void add(Command c, Help doc);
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
// The help of one command: 用法, the description, 选项, 示例 and 退出码.
std::string commandHelp(const Command& c);

}  // namespace navrelo::cli
