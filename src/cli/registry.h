#pragma once
// The command line: `navrelo [--data-root DIR] <command> [args] [--json]`.
// Each src/cli/cmd_<name>.cpp defines `void register_<name>(Registry&)`; the build generates
// the call list, so adding a command never touches a shared file.
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace navrelo::cli {

// Exit codes: 0 done, 1 failed while running, 2 bad input (nothing could be computed).
enum ExitCode { kOk = 0, kFailed = 1, kBadInput = 2 };

struct Args {
  std::vector<std::string> positional;
  std::multimap<std::string, std::string> options;  // "--name" -> value
  std::vector<std::string> flags;                   // "--name" without value

  bool flag(const std::string& name) const;
  bool has(const std::string& name) const;
  std::optional<std::string> value(const std::string& name) const;
  std::string valueOr(const std::string& name, const std::string& fallback) const;
  std::vector<std::string> values(const std::string& name) const;
};

struct Context {
  std::string dataRoot;  // --data-root or NAVRELO_DATA_ROOT; empty: the platform default
  bool json = false;
  std::ostream& out;
  std::ostream& err;
};

struct Command {
  std::string name;
  std::string summary;  // one line for `navrelo --help`
  std::string usage;    // full text for `navrelo <command> --help`
  std::vector<std::string> flags;  // options that take no value (besides --json, --help)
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

// Parses the arguments after the command name. Returns an error text on failure.
std::optional<std::string> parseArgs(const Command& c, const std::vector<std::string>& in, Args& out);

// Runs the command line with argv (argv[0] excluded); returns the exit code.
int run(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err);

std::string helpText(const Registry& r);

}  // namespace navrelo::cli
