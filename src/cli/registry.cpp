#include "cli/registry.h"

#include <cstdlib>
#include <ostream>
#include <sstream>

namespace navrelo::cli {

bool Args::flag(const std::string& name) const {
  for (const auto& f : flags)
    if (f == name) return true;
  return false;
}

bool Args::has(const std::string& name) const { return flag(name) || options.count(name) > 0; }

std::optional<std::string> Args::value(const std::string& name) const {
  auto it = options.find(name);
  if (it == options.end()) return std::nullopt;
  return it->second;
}

std::string Args::valueOr(const std::string& name, const std::string& fallback) const {
  auto v = value(name);
  return v ? *v : fallback;
}

std::vector<std::string> Args::values(const std::string& name) const {
  std::vector<std::string> out;
  auto [b, e] = options.equal_range(name);
  for (auto it = b; it != e; ++it) out.push_back(it->second);
  return out;
}

void Registry::add(Command c) {
  std::string n = c.name;
  commands_[n] = std::move(c);
}

const Command* Registry::find(const std::string& name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

std::optional<std::string> parseArgs(const Command& c, const std::vector<std::string>& in, Args& out) {
  for (size_t i = 0; i < in.size(); ++i) {
    const std::string& a = in[i];
    if (a.size() > 2 && a.rfind("--", 0) == 0) {
      std::string name = a;
      auto eq = a.find('=');
      if (eq != std::string::npos) {
        out.options.emplace(a.substr(0, eq), a.substr(eq + 1));
        continue;
      }
      bool isFlag = name == "--json" || name == "--help";
      for (const auto& f : c.flags)
        if (f == name) isFlag = true;
      if (isFlag) {
        out.flags.push_back(name);
        continue;
      }
      if (i + 1 >= in.size()) return "option " + name + " needs a value";
      out.options.emplace(name, in[++i]);
    } else {
      out.positional.push_back(a);
    }
  }
  return std::nullopt;
}

std::string helpText(const Registry& r) {
  std::ostringstream s;
  s << "Navrelo - Chinese baby names: generation, numerology, birth chart.\n\n"
    << "Usage: navrelo                      open the desktop application\n"
    << "       navrelo [--data-root DIR] <command> [args] [--json]\n\n"
    << "Global options:\n"
    << "  --data-root DIR   keep the data folder (vaviza/data) under DIR\n"
    << "                    (also NAVRELO_DATA_ROOT)\n"
    << "  --json            machine-readable UTF-8 JSON on stdout\n\n"
    << "Commands:\n";
  for (const auto& [name, c] : r.all()) {
    std::string pad(name.size() < 14 ? 14 - name.size() : 1, ' ');
    s << "  " << name << pad << c.summary << "\n";
  }
  s << "\nRun `navrelo <command> --help` for the details of a command.\n";
  return s.str();
}

int run(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err) {
  Registry reg;
  registerAll(reg);
  Context ctx{"", false, out, err};
  if (const char* env = std::getenv("NAVRELO_DATA_ROOT")) ctx.dataRoot = env;
  size_t i = 0;
  while (i < argv.size() && argv[i].rfind("--", 0) == 0) {
    const std::string& a = argv[i];
    if (a == "--help" || a == "-h") {
      out << helpText(reg);
      return kOk;
    }
    if (a == "--json") {
      ctx.json = true;
      ++i;
    } else if (a == "--data-root") {
      if (i + 1 >= argv.size()) {
        err << "navrelo: --data-root needs a folder\n";
        return kBadInput;
      }
      ctx.dataRoot = argv[i + 1];
      i += 2;
    } else if (a.rfind("--data-root=", 0) == 0) {
      ctx.dataRoot = a.substr(12);
      ++i;
    } else {
      err << "navrelo: unknown option " << a << "\n";
      return kBadInput;
    }
  }
  if (i >= argv.size()) {
    out << helpText(reg);
    return kOk;
  }
  const std::string& name = argv[i];
  if (name == "help") {
    if (i + 1 < argv.size())
      if (const Command* c = reg.find(argv[i + 1])) {
        out << c->usage;
        return kOk;
      }
    out << helpText(reg);
    return kOk;
  }
  const Command* c = reg.find(name);
  if (!c) {
    err << "navrelo: unknown command '" << name << "'. Run `navrelo --help` for the list.\n";
    return kBadInput;
  }
  Args args;
  std::vector<std::string> rest(argv.begin() + static_cast<long>(i) + 1, argv.end());
  if (auto e = parseArgs(*c, rest, args)) {
    err << "navrelo " << name << ": " << *e << "\n" << c->usage;
    return kBadInput;
  }
  if (args.flag("--help")) {
    out << c->usage;
    return kOk;
  }
  if (args.flag("--json")) ctx.json = true;
  if (auto dr = args.value("--data-root")) ctx.dataRoot = *dr;
  try {
    return c->run(ctx, args);
  } catch (const std::exception& e) {
    err << "navrelo " << name << ": " << e.what() << "\n";
    return kFailed;
  }
}

}  // namespace navrelo::cli
