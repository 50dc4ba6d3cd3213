// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/registry.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>

#include "text/utf8.h"

namespace navrelo::cli {

// A logic_error here marks a command that reads an option it never declared; run catches it as a
// failure with exit 1.
void Args::checkDeclared(const std::string& name) const {
  // A command that reads an option it never declared would refuse that option on every run.
  if (!declared.count(name)) throw std::logic_error("option " + name + " is read but not declared");
}

// Flags live in a set and options in a multimap, so has is true for either kind.
bool Args::flag(const std::string& name) const {
  checkDeclared(name);
  return flags.count(name) > 0;
}

bool Args::has(const std::string& name) const {
  checkDeclared(name);
  return flags.count(name) > 0 || options.count(name) > 0;
}

// When the option was given several times, the last value stored under that name is the one
// returned.
std::optional<std::string> Args::value(const std::string& name) const {
  checkDeclared(name);
  auto [b, e] = options.equal_range(name);
  if (b == e) return std::nullopt;
  return std::prev(e)->second;
}

std::string Args::valueOr(const std::string& name, const std::string& fallback) const {
  auto v = value(name);
  return v ? *v : fallback;
}

// Every value stored under the name, in stored order; an option that was not given yields an empty
// list.
std::vector<std::string> Args::values(const std::string& name) const {
  checkDeclared(name);
  std::vector<std::string> out;
  auto [b, e] = options.equal_range(name);
  for (auto it = b; it != e; ++it) out.push_back(it->second);
  return out;
}

// Environment, and any other value, maps to "environment".
const char* FailureCode(FailureKind kind) {
  switch (kind) {
    case FailureKind::BadInput: return "badInput";
    case FailureKind::NotFound: return "notFound";
    case FailureKind::Environment: break;
  }
  return "environment";
}

namespace {

// "navrelo calendar: 日期不存在" -> {"navrelo calendar", "日期不存在"}; a message without the
// program's prefix gets the command's.
std::pair<std::string, std::string> splitPrefix(const std::string& command, const std::string& message) {
  // A message that already starts with "navrelo" keeps its own prefix when ": " comes before any
  // newline and within 24 bytes past this command's prefix. Example: for command "calendar",
  // "navrelo calendar: 日期不存在" has its colon at byte 16, which is within 16 + 24, so the result is
  // {"navrelo calendar", "日期不存在"}.
  std::string own = command.empty() ? "navrelo" : "navrelo " + command;
  if (message.rfind("navrelo", 0) == 0) {
    const auto colon = message.find(": ");
    const auto line = message.find('\n');
    if (colon != std::string::npos && colon < line && colon <= own.size() + 24) {
      std::string bare = message.substr(colon + 2);
      return {message.substr(0, colon), bare};
    }
  }
  return {own, message};
}

ExitCode report(Context& ctx, ExitCode code, FailureKind kind, const std::string& message) {
  // Trailing newlines and spaces are cut so the text line ends cleanly, and an empty message
  // becomes a general one. The line on stderr is always written; the JSON error goes into a
  // batch's answer list when one is open, else to stdout with --json.
  auto [prefix, bare] = splitPrefix(ctx.command, message);
  while (!bare.empty() && (bare.back() == '\n' || bare.back() == ' ')) bare.pop_back();
  if (bare.empty()) bare = "命令未能完成";
  ctx.err << prefix << ": " << bare << "\n";
  Json failure = Json::object().set("ok", false).set("error", bare).set("code", FailureCode(kind));
  if (ctx.answers) *ctx.answers += (ctx.answers->empty() ? "" : ",") + failure.dump();
  else if (ctx.json) ctx.print(failure);
  // reported records that this failure was already reported.
  ctx.reported = true;
  return code;
}

}  // namespace

// Only kBadInput maps to badInput; any other code is an environment failure. notFound is the only
// way to the notFound code.
ExitCode Context::fail(ExitCode code, const std::string& message) {
  return report(*this, code, code == kBadInput ? FailureKind::BadInput : FailureKind::Environment, message);
}

ExitCode Context::fail(const Error& why) {
  return fail(why.cause == Cause::BadInput ? kBadInput : kFailed, why.message);
}

// A not-found exits with kBadInput (2), the same code as bad input, while its JSON code stays
// "notFound".
ExitCode Context::notFound(const std::string& message) {
  return report(*this, kBadInput, FailureKind::NotFound, message);
}

void Context::print(const Json& doc) { out << doc.dump() << "\n"; }

namespace {

// Declared here because trimTexts' neighbours use it before the definition further down.
bool validUtf8(const std::string& s);

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Text values lose their blanks at both ends; a line in a list of lines keeps its indent, which
// lays out tables and charts.
void trimTexts(text::OrderedJson& v, bool line = false) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    size_t b = 0, e = s.size();
    while (!line && b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    if (b != 0 || e != s.size()) v = s.substr(b, e - b);
  } else if (v.is_structured()) {
    for (auto& item : v) trimTexts(item, v.is_array());
  }
}

}  // namespace

// "ok": true is set first and the fields are copied after it; the whole document is then trimmed.
// Inside a batch the document is added to the answer list instead of being printed.
ExitCode Context::answer(Json fields) {
  Json doc = Json::object().set("ok", true);
  for (auto& [k, v] : fields.value().items()) doc.value()[k] = std::move(v);
  trimTexts(doc.value());
  if (answers) *answers += (answers->empty() ? "" : ",") + doc.dump();
  else if (json) print(doc);
  return kOk;
}

// A lone "-" reads one name per line from standard input, skipping blank lines. Zero or one name
// given as arguments runs one directly, with no batch wrapper. Otherwise each name runs in turn,
// and in JSON their answers and failures are collected into one {"ok","answers"} object.
int RunBatch(Context& ctx, const Args& args, const std::function<int(const std::string&)>& one) {
  std::vector<std::string> names;
  const bool fromStdin = args.positional.size() == 1 && args.positional[0] == "-";
  if (fromStdin) {
    std::string line;
    while (std::getline(std::cin, line))
      if (std::string n = text::trim(line); !n.empty()) names.push_back(std::move(n));
    if (names.empty()) return ctx.fail(kBadInput, "标准输入中没有名字（每行一个）");
  } else {
    names = args.positional;
  }
  if (names.size() <= 1 && !fromStdin) return one(names.empty() ? std::string() : names[0]);

  std::string answers;
  if (ctx.json) ctx.answers = &answers;
  bool allOk = true;
  for (size_t i = 0; i < names.size(); ++i) {
    // In text form the answers are divided by a blank line.
    if (!ctx.json && i > 0) ctx.out << "\n";
    int code;
    // A line that is not UTF-8 is that answer's refusal; the others still run.
    if (!validUtf8(names[i])) code = ctx.fail(kBadInput, "第 " + std::to_string(i + 1) + " 个名字不是有效的 UTF-8 文本");
    else {
      try {
        code = one(names[i]);
      } catch (const std::exception& e) {
        code = ctx.fail(kFailed, e.what());
      }
    }
    // Any failed name makes the whole batch exit 1, even when that name's own failure was bad
    // input.
    allOk = allOk && code == kOk;
  }
  // The pointer is cleared before the wrapper is printed because answers is a local that is about
  // to go out of scope.
  ctx.answers = nullptr;
  if (ctx.json) ctx.out << "{\"ok\":" << (allOk ? "true" : "false") << ",\"answers\":[" << answers << "]}\n";
  return allOk ? kOk : kFailed;
}

// Splits at each newline and drops trailing blanks, including \r, from each line, then drops
// trailing empty lines. Example: "a \n\nb\n" gives "a", "", "b", plus an empty last piece that is
// then removed, so ["a","","b"]; an empty text gives [].
Json TextLines(std::string_view t) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= t.size()) {
    size_t nl = t.find('\n', start);
    std::string_view line = t.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    while (!line.empty() && blank(line.back())) line.remove_suffix(1);
    lines.emplace_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  Json a = Json::array();
  for (auto& l : lines) a.push(std::move(l));
  return a;
}

// Parts separated by '-' or ',' become integers when the whole part parses and stay as text
// otherwise: "12-8,20" gives [12,8,20], "3-x" gives [3,"x"], and "1--2" gives [1,"",2]. A trailing
// separator adds nothing.
Json NumberList(std::string_view t) {
  Json a = Json::array();
  size_t start = 0;
  while (start < t.size()) {
    size_t end = t.find_first_of("-,", start);
    if (end == std::string_view::npos) end = t.size();
    std::string_view part = t.substr(start, end - start);
    int v = 0;
    auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    if (!part.empty() && ec == std::errc() && p == part.data() + part.size()) a.push(v);
    else a.push(std::string(part));
    start = end + 1;
  }
  return a;
}

// Adding a name that is already registered replaces the earlier command.
void Registry::add(Command c) {
  std::string n = c.name;
  commands_[n] = std::move(c);
}

// With a Help, the help's list alone decides the options and flags: an entry without a value text
// is a flag. An entry missing "--" or a meaning throws at registration time.
void Registry::add(Command c, Help doc) {
  c.options.clear();
  c.flags.clear();
  for (const Option& o : doc.options) {
    // An option the help does not explain would be accepted unexplained.
    if (o.name.rfind("--", 0) != 0 || o.meaning.empty())
      throw std::logic_error("navrelo " + c.name + ": option " + o.name + " needs a name and a meaning");
    (o.value.empty() ? c.flags : c.options).push_back(o.name);
  }
  c.doc = std::move(doc);
  add(std::move(c));
}

const Command* Registry::find(const std::string& name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

namespace {

// "  --surname 姓" padded to the column the meanings start in (a Han character takes two).
std::string padded(const std::string& left, size_t column) {
  const size_t w = text::gbkWidth(left);
  return left + std::string(w < column ? column - w : 1, ' ');
}

const char* const kExitCodes =
    "退出码：\n"
    "  0  成功\n"
    "  1  环境或数据失败（磁盘、网络、数据库或设置文件损坏）\n"
    "  2  输入有误（未知的选项、缺少取值、无法使用的参数，或数据中没有的名字）\n";

}  // namespace

// Commands are listed in the order reg.all() gives.
std::string helpText(const Registry& r) {
  std::ostringstream s;
  s << "Navrelo 宝宝起名：生成名字、五格数理、生辰八字、诗词取名等。\n\n"
    << "用法：navrelo                                   打开桌面程序\n"
    << "      navrelo [--data-root 目录] <命令> [参数] [--json]\n\n"
    << "全局选项：\n"
    << "  --data-root 目录  数据文件夹 (vaviza/data) 所在的根目录（也可用环境变量 NAVRELO_DATA_ROOT）\n"
    << "  --json            以 UTF-8 JSON 输出（格式见 docs/json.md）\n"
    << "  -h, --help        显示说明\n\n"
    << "命令：\n";
  for (const auto& [name, c] : r.all()) s << padded("  " + name, 16) << c.summary << "\n";
  s << "\n" << kExitCodes
    << "\n各命令的说明：navrelo help <命令> 或 navrelo <命令> --help\n"
    << "命令行补全：navrelo completion bash|zsh|fish\n";
  return s.str();
}

std::string commandHelp(const Command& c) {
  std::ostringstream s;
  const Help& d = c.doc;
  // Without a declared usage the forms come from the declarations alone.
  std::vector<std::string> forms = d.usage;
  // One empty form ensures at least one usage line, made from the name alone.
  if (forms.empty()) forms.push_back("");
  for (size_t i = 0; i < forms.size(); ++i) {
    std::string line = "navrelo " + c.name + (forms[i].empty() ? "" : " " + forms[i]);
    if (!c.options.empty() || !c.flags.empty()) line += " [选项]";
    s << (i == 0 ? "用法：" : "      ") << line << " [--json]\n";
  }
  s << "\n" << c.summary << "\n";
  // A command declared without its help keeps its own text, less the usage line made above.
  std::string description = d.description;
  // When the help declares neither usage nor description, the command's own help text is used,
  // minus its lines that start with "Usage:".
  if (d.usage.empty() && d.description.empty()) {
    std::istringstream lines(c.help);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("Usage:", 0) != 0) description += text::trim(line) + "\n";
  }
  if (!description.empty()) s << "\n" << description << (description.back() == '\n' ? "" : "\n");

  s << "\n选项：\n";
  std::vector<Option> options = d.options;
  // Without declared options every option and flag is listed with a placeholder meaning.
  if (options.empty()) {
    for (const auto& o : c.options) options.push_back({o, "值", "（见上文）"});
    for (const auto& f : c.flags) options.push_back({f, "", "（见上文）"});
  }
  // The three global options are added to every command's list.
  options.push_back({"--json", "", "以 JSON 输出（格式见 schemas/" + c.name + ".json）"});
  options.push_back({"--data-root", "目录", "数据文件夹所在的根目录"});
  options.push_back({"-h, --help", "", "显示本说明"});
  for (const Option& o : options)
    s << padded("  " + o.name + (o.value.empty() ? "" : " " + o.value), 26) << o.meaning << "\n";

  s << "\n示例：\n";
  if (d.examples.empty()) s << "  navrelo " << c.name << "\n";
  for (const auto& e : d.examples) s << "  " << e << "\n";

  s << "\n" << kExitCodes;
  if (!d.exits.empty()) s << "  " << d.exits << "\n";
  return s.str();
}

// True only when argv holds nothing but --data-root settings, including an empty argv. A
// --data-root whose value is missing or starts with '-', or "--data-root=" with nothing after it,
// makes the result false.
bool startsDesktop(const std::vector<std::string>& argv) {
  for (size_t i = 0; i < argv.size(); ++i) {
    if (argv[i] == "--data-root" && i + 1 < argv.size() && !argv[i + 1].empty() && argv[i + 1][0] != '-') {
      ++i;
      continue;
    }
    if (argv[i].rfind("--data-root=", 0) == 0 && argv[i].size() > 12) continue;
    return false;
  }
  return true;
}

namespace {

// Forwards to another stream buffer, counting what passes and keeping the start of it, so that
// a failure can be turned into the JSON error object when the command printed none itself.
class WatchBuf : public std::streambuf {
 public:
  // No put area is set, so every write goes through overflow or xsputn and is counted.
  explicit WatchBuf(std::streambuf* to) : to_(to) {}
  size_t written = 0;
  std::string kept;

 protected:
  int overflow(int c) override {
    // An eof flush request is answered as success without writing anything.
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    char ch = static_cast<char>(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    written += static_cast<size_t>(n);
    // kept stops growing once it reaches 4096 bytes, but one write may overshoot: at 4000 kept, a
    // 4096-byte write brings it to 8096.
    if (kept.size() < 4096) kept.append(s, static_cast<size_t>(std::min<std::streamsize>(n, 4096)));
    return to_->sputn(s, n);
  }
  int sync() override { return to_->pubsync(); }

 private:
  std::streambuf* to_;
};

// Valid when decoding and re-encoding gives back the very same bytes.
bool validUtf8(const std::string& s) { return text::encode(text::decode(s)) == s; }

// The text a command wrote on stderr without the program's prefix, as its JSON error.
std::string errorOf(const std::string& command, const std::string& errText) {
  // Both the whole text and the part after the prefix are trimmed; nothing left gives the general
  // message.
  std::string t = text::trim(splitPrefix(command, text::trim(errText)).second);
  return t.empty() ? "命令未能完成" : t;
}

// CLI11 speaks English; the program speaks Chinese and names the offending argument.
std::string parseMessage(const CLI::ParseError& e) {
  const std::string what = e.what();
  const auto colon = what.find(": ");
  const std::string tail = colon == std::string::npos ? what : what.substr(colon + 2);
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    if (!tail.empty() && tail[0] == '-') return "未知的选项 " + tail;
    return "多余的参数 " + tail;
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    if (what.find("flag override") != std::string::npos)
      return "选项 --" + what.substr(0, what.find(' ')) + " 不带取值";
    return "选项 " + (colon == std::string::npos ? what : what.substr(0, colon)) + " 缺少取值";
  }
  return "命令行有误：" + what;
}

}  // namespace

// Order matters: the JSON choice and the command name are found before parsing so parse errors are
// reported in the right form and with the right prefix. UTF-8 is checked before anything is
// parsed, and the command runs only after its options are checked.
int run(const std::vector<std::string>& argv, std::ostream& realOut, std::ostream& realErr) {
  Registry reg;
  registerAll(reg);

  // Both streams pass through WatchBuf so that after the command runs we can tell whether anything
  // reached stdout and recover the start of stderr.
  WatchBuf outBuf(realOut.rdbuf()), errBuf(realErr.rdbuf());
  std::ostream out(&outBuf), err(&errBuf);
  Context ctx{"", false, out, err};
  if (const char* env = std::getenv("NAVRELO_DATA_ROOT")) ctx.dataRoot = env;
  for (const auto& a : argv)
    if (a == "--json" || a.rfind("--json=", 0) == 0) ctx.json = true;  // errors of parsing speak JSON too

  // The command named, for the prefix of a refusal that comes before the parse.
  for (size_t i = 0; i < argv.size(); ++i) {
    // The word after --data-root is skipped so that a folder name is not taken for the command.
    if (argv[i] == "--data-root") {
      ++i;
      continue;
    }
    if (!argv[i].empty() && argv[i][0] != '-') {
      // Only a registered name becomes the prefix; the first word that is not an option ends the
      // scan either way.
      if (reg.find(argv[i])) ctx.command = argv[i];
      break;
    }
  }

  // Bytes that are not UTF-8 would reach files, the database and the output unchanged.
  for (size_t i = 0; i < argv.size(); ++i)
    if (!validUtf8(argv[i]))
      return ctx.fail(kBadInput, "第 " + std::to_string(i + 1) + " 个参数不是有效的 UTF-8 文本");

  // `--version` and `-V` in the place of a command are the version command, as in other programs.
  std::vector<std::string> words = argv;
  // Only the first word that is neither --data-root with its value nor --json is checked, so
  // "navrelo calendar --version" is not rewritten.
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "--data-root") {
      ++i;
      continue;
    }
    if (words[i] == "--json" || words[i].rfind("--json=", 0) == 0) continue;
    if (words[i] == "--version" || words[i] == "-V") {
      words[i] = "version";
      ctx.command = "version";
    }
    break;
  }

  CLI::App app{"navrelo"};
  // Called with no name, set_help_flag removes CLI11's own help, and --help is then declared as an
  // ordinary flag and answered by this program.
  app.set_help_flag();
  app.allow_windows_style_options(false);
  // No command, or one at most.
  app.require_subcommand(0, 1);
  bool help = false, json = false;
  std::optional<std::string> dataRoot;
  app.add_flag("--help,-h", help)->disable_flag_override();
  app.add_flag("--json", json);
  app.add_option("--data-root", dataRoot)->expected(1)->allow_extra_args(false);

  std::vector<std::string> helpTopic;
  CLI::App* helpCmd = app.add_subcommand("help", "");
  helpCmd->set_help_flag();
  // fallthrough lets the global options (--json, --data-root, --help) also appear after the
  // command name.
  helpCmd->fallthrough();
  helpCmd->add_option("command", helpTopic);

  struct Parsed {
    const Command* command;
    CLI::App* sub;
    std::map<std::string, std::vector<std::string>> values;
    std::map<std::string, bool> flags;
    std::vector<std::string> positional;
  };
  std::vector<Parsed> parsed;
  // CLI11 keeps the addresses of p.values[o], p.flags[f] and p.positional; reserving room for
  // every command up front keeps the vector from reallocating and moving them away.
  parsed.reserve(reg.all().size());
  for (const auto& [name, c] : reg.all()) {
    Parsed& p = parsed.emplace_back(Parsed{&c, app.add_subcommand(name, c.summary), {}, {}, {}});
    p.sub->set_help_flag();
    p.sub->fallthrough();
    for (const auto& o : c.options)
      p.sub->add_option(o, p.values[o])->expected(1)->allow_extra_args(false)->take_all();
    for (const auto& f : c.flags) p.sub->add_flag(f, p.flags[f])->disable_flag_override();
    p.sub->add_option("args", p.positional);
  }

  // CLI11's vector form of parse takes the arguments in reverse order, taking them from the back.
  std::vector<std::string> reversed(words.rbegin(), words.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    std::string who = "navrelo";
    // who names the command CLI11 had reached when the error came.
    for (const auto& p : parsed)
      if (p.sub->parsed()) who += " " + p.command->name;
    std::string message = parseMessage(e);
    // An unexpected word at the top level is an unknown command, not a surplus argument.
    if (who == "navrelo" && message.rfind("多余的参数 ", 0) == 0)
      return ctx.fail(kBadInput, "navrelo: 没有命令 " + message.substr(std::string("多余的参数 ").size()) +
                                     "（命令列表见 navrelo --help）");
    // Falls back to the name found by the pre-scan when CLI11 failed before reaching the command.
    if (!ctx.command.empty() && who == "navrelo") who += " " + ctx.command;
    return ctx.fail(kBadInput, who + ": " + message + "（用法见 " + who + " --help）");
  }
  // --json is already on when the pre-scan saw it; this adds the case CLI11 found.
  if (json) ctx.json = true;
  if (dataRoot) {
    // "--data-root --json": the next option is no folder (a folder named so is written ./-x).
    if (text::trim(*dataRoot).empty() || (*dataRoot)[0] == '-')
      return ctx.fail(kBadInput, "navrelo: 选项 --data-root 缺少取值（用法见 navrelo --help）");
    ctx.dataRoot = *dataRoot;
  }

  const Parsed* chosen = nullptr;
  for (const auto& p : parsed)
    if (p.sub->parsed()) chosen = &p;
  // Help is text, or with --json the help object: the commands, or one command's lines.
  auto printHelp = [&](const Command* c) {
    if (!ctx.json) {
      out << (c ? commandHelp(*c) : helpText(reg));
      return kOk;
    }
    if (c) return ctx.answer(Json::object().set("command", c->name).set("lines", TextLines(commandHelp(*c))));
    Json list = Json::array();
    for (const auto& [name, cmd] : reg.all()) list.push(Json::object().set("name", name).set("summary", cmd.summary));
    return ctx.answer(Json::object().set("commands", std::move(list)));
  };
  // help with a topic shows that command's help, and an unknown topic is refused; help alone shows
  // the general help.
  if (helpCmd->parsed()) {
    if (!helpTopic.empty()) {
      if (const Command* c = reg.find(helpTopic[0])) return printHelp(c);
      return ctx.fail(kBadInput, "navrelo: 没有命令 " + helpTopic[0] + "（命令列表见 navrelo --help）");
    }
    return printHelp(nullptr);
  }
  // With no command, a leftover word names a command that does not exist, and nothing at all shows
  // the general help.
  if (!chosen) {
    if (!app.remaining().empty())
      return ctx.fail(kBadInput, "navrelo: 没有命令 " + app.remaining()[0] + "（命令列表见 navrelo --help）");
    return printHelp(nullptr);
  }
  if (help) return printHelp(chosen->command);

  // "--surname --json": CLI11 would take the next option for the value; none of ours starts so.
  for (const auto& [name, vs] : chosen->values)
    for (const auto& v : vs)
      if (v.rfind("--", 0) == 0)
        return ctx.fail(kBadInput, "navrelo " + chosen->command->name + ": 选项 " + name + " 缺少取值（用法见 navrelo " +
                                       chosen->command->name + " --help）");

  // Values are copied in their stored order, and only flags that were set go into the set. Both
  // declared lists go into declared, so checkDeclared accepts every option the command was built
  // with.
  Args args;
  args.positional = chosen->positional;
  for (const auto& [name, vs] : chosen->values)
    for (const auto& v : vs) args.options.emplace(name, v);
  for (const auto& [name, on] : chosen->flags)
    if (on) args.flags.insert(name);
  args.declared.insert(chosen->command->options.begin(), chosen->command->options.end());
  args.declared.insert(chosen->command->flags.begin(), chosen->command->flags.end());

  int code;
  const std::string who = "navrelo " + chosen->command->name;
  // From here on failure prefixes name the chosen command.
  ctx.command = chosen->command->name;
  try {
    code = chosen->command->run(ctx, args);
  } catch (const std::exception& e) {
    // The prefix added here is split off again by report, so the JSON error holds the bare text.
    code = ctx.fail(kFailed, who + ": " + e.what());
  }
  // Flushing passes any output on to the real stream before the check below.
  out.flush();
  // A failure always leaves a JSON error object, whatever the command printed on stderr.
  if (code != kOk && ctx.json && outBuf.written == 0)
    ctx.print(Json::object()
                  .set("ok", false)
                  .set("error", errorOf(ctx.command, errBuf.kept))
                  .set("code", FailureCode(code == kBadInput ? FailureKind::BadInput : FailureKind::Environment)));
  return code;
}

}  // namespace navrelo::cli
