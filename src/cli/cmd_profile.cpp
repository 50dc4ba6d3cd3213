// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo profile show` and `navrelo profile save key=value …`: the baby profile in vaviza.ini.
#include <map>
#include <ostream>

#include "app/data_directory.h"
#include "cli/registry.h"
#include "profile/validation.h"
#include "text/json.h"

namespace navrelo::cli {

namespace {

// Declared ahead because `profileJson` uses it before its definition below.
bool isSwitch(const std::string& key);

// The keys of vaviza.ini in the JSON contract's words, in the file's order.
const std::map<std::string, std::string>& englishKeys() {
  // Used only for lookups. A key with no entry passes through to the JSON unchanged.
  static const std::map<std::string, std::string> keys = {
      {"姓氏", "surname"},          {"几个字", "nameLength"},  {"性别", "gender"},       {"年", "year"},
      {"月", "month"},              {"日", "day"},             {"时", "hour"},           {"分", "minute"},
      {"是否自定义", "customChar"}, {"限定第几个字", "fixedPosition"}, {"限定字", "fixedChar"},
      {"金", "metal"},              {"木", "wood"},            {"水", "water"},          {"火", "fire"},
      {"土", "earth"},              {"自动匹配喜用神", "autoFavourable"}, {"农历23时处理", "lateZiNextDay"}};
  return keys;
}

// Builds the profile in the order `toIniValues` yields. Switch keys become booleans, where only
// "是" is true, and every other value stays a string.
text::Json profileJson(const profile::BabyProfile& p) {
  auto j = text::Json::object();
  for (const auto& [k, v] : profile::toIniValues(p)) {
    const auto it = englishKeys().find(k);
    const std::string key = it == englishKeys().end() ? k : it->second;
    // Switches are 是/否 in the file and booleans here.
    if (isSwitch(k)) j.set(key, v == "是");
    else j.set(key, v);
  }
  return j;
}

// The boxes as the page shows them for a loaded profile: the saved ticks, and the surname's
// elements ticked and locked.
bool isSwitch(const std::string& key) {
  // The three named switches and every key that `elementIndex` recognises count as switches.
  return key == "是否自定义" || key == "自动匹配喜用神" || key == "农历23时处理" || profile::elementIndex(key) >= 0;
}

// Starts from the saved ticks. When the surname rule applies to the saved surname, each element it
// locks is forced both checked and locked.
profile::ElementBoxes boxesOf(const profile::BabyProfile& p) {
  profile::ElementBoxes b;
  b.checked = p.elements;
  if (auto r = profile::applySurnameRule(p.surname, profile::characterElements()))
    for (size_t i = 0; i < 5; ++i)
      if (r->boxes.locked[i]) b.locked[i] = b.checked[i] = true;
  return b;
}

int show(Context& ctx, const app::DataDirectory& dir) {
  // A problem with the profile file stops the command before anything is loaded.
  if (std::string why = profile::profileFileProblem(dir.file(profile::kIniFile)); !why.empty())
    return ctx.fail(kFailed, "navrelo profile: " + why);
  auto loaded = profile::loadProfileFile(dir.file(profile::kIniFile));
  // When no profile is saved, the defaults are shown and JSON reports `saved` false.
  profile::BabyProfile p = loaded.value_or(profile::BabyProfile{});
  if (ctx.json) {
    return ctx.answer(text::Json::object().set("saved", loaded.has_value()).set("profile", profileJson(p)));
  } else {
    // The note starts with ';' so the plain output still reads as an INI file.
    if (!loaded) ctx.out << "; 尚未保存宝宝信息（显示默认值）\n";
    ctx.out << "[" << profile::kSection << "]\n";
    for (const auto& [k, v] : profile::toIniValues(p)) ctx.out << k << "=" << v << "\n";
  }
  return kOk;
}

int save(Context& ctx, const Args& args, const app::DataDirectory& dir) {
  // Reads the saved profile as the base, parses each `键=值`, applies the surname first and then the
  // other keys, checks with `prepareSave`, and writes only if the check passes.
  auto file = dir.file(profile::kIniFile);
  if (std::string why = profile::profileFileProblem(file); !why.empty())
    return ctx.fail(kFailed, "navrelo profile save: " + why);
  profile::BabyProfile p = profile::loadProfileFile(file).value_or(profile::BabyProfile{});
  profile::ElementBoxes boxes = boxesOf(p);
  std::vector<std::pair<std::string, std::string>> sets;
  // Starts at 1 to skip the word "save".
  for (size_t i = 1; i < args.positional.size(); ++i) {
    const std::string& a = args.positional[i];
    auto eq = a.find('=');
    // The split is at the first '='. "=x" is refused, "键=" gives an empty value, and "a=b=c" gives
    // key "a" and value "b=c".
    if (eq == std::string::npos || eq == 0)
      return ctx.fail(kBadInput, "navrelo profile save: 请按 键=值 给出设置，而不是“" + a + "”");
    sets.emplace_back(a.substr(0, eq), a.substr(eq + 1));
  }
  // A switch is 是 or 否; anything else would silently read as 否.
  for (const auto& [k, v] : sets)
    if (isSwitch(k) && v != "是" && v != "否")
      return ctx.fail(kBadInput, "navrelo profile save: " + k + "只能是“是”或“否”，而不是“" + v + "”");
  // The surname first, as typing it resets the element boxes; then the other fields.
  for (const auto& [k, v] : sets) {
    // Every 姓氏 entry is applied in turn, so when the key is given twice the last one wins.
    if (k != "姓氏") continue;
    p.surname = v;
    // When the rule applies, its surname replaces the typed one and its boxes replace the current
    // ones entirely, which drops the saved ticks.
    if (auto r = profile::applySurnameRule(v, profile::characterElements())) {
      p.surname = r->surname;
      boxes = r->boxes;
    }
  }
  for (const auto& [k, v] : sets) {
    if (k == "姓氏") continue;
    // Element keys change only the boxes, never fields of `p`, and only boxes that are not locked.
    int e = profile::elementIndex(k);
    if (e >= 0) {
      // A locked box cannot be changed.
      if (!boxes.locked[static_cast<size_t>(e)]) boxes.checked[static_cast<size_t>(e)] = v == "是";
      continue;
    }
    // `setField` returning false is taken to mean the key is unknown.
    if (!profile::setField(p, k, v))
      return ctx.fail(kBadInput, "navrelo profile save: 没有“" + k + "”这一项（可用的键见 navrelo profile --help）");
  }
  auto outcome = profile::prepareSave(p, boxes);
  if (!outcome.check.ok) {
    // The refusal as the page shows it, on stdout as before and on stderr as every failure.
    ctx.err << "navrelo profile save: " << outcome.check.message << "\n";
    // The JSON refusal is written with `print`, not `fail`, so it can carry `focus` next to the
    // usual error fields. The exit code is still `kBadInput`.
    if (ctx.json)
      ctx.print(Json::object()
                    .set("ok", false)
                    .set("error", outcome.check.message)
                    .set("code", FailureCode(FailureKind::BadInput))
                    .set("focus", outcome.check.focus));
    else
      ctx.out << outcome.check.message << "\n";
    return kBadInput;
  }
  // The file is written only after the check has passed, so a refused save leaves the file as it
  // was.
  if (auto w = profile::saveProfileFile(file, p); !w)
    return ctx.fail(kFailed, "navrelo profile save: " + w.message);
  if (ctx.json) {
    return ctx.answer(text::Json::object()
                          .set("saved", true)
                          .set("message", profile::kMsgSaved)
                          .set("notice", outcome.notice ? profile::kMsgSpeedNotice : "")
                          .set("favourableElements", outcome.favourableElements)
                          .set("profile", profileJson(p)));
  } else {
    if (outcome.notice) ctx.out << profile::kMsgSpeedNotice << "\n";
    ctx.out << profile::kMsgSaved << "\n";
  }
  return kOk;
}

}  // namespace

// Registers `profile`. The handler checks the subcommand, chooses the data folder and runs show or
// save.
void register_profile(Registry& r) {
  Help profileHelp{
      .usage = {"show", "save 键=值…"},
      .description = "键同 vaviza.ini：姓氏 几个字 性别 年 月 日 时 分 是否自定义 限定第几个字 限定字 金 木 水 火 土\n"
                     "自动匹配喜用神 农历23时处理（开关为 是/否）。保存时以已保存的信息为底，像“保存设置”一样检查\n"
                     "后写入；被拒绝时给出原因，退出码 2。\n",
      .examples = {"navrelo profile show",
                    "navrelo profile save 姓氏=张 几个字=三字",
                    "navrelo profile show --json",},
  };
  r.add({"profile", "查看或保存宝宝信息（vaviza.ini）", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           // `show` takes no further words, while `save` takes any number of settings, including
           // none.
           if (args.positional.empty() || (args.positional[0] != "show" && args.positional[0] != "save") ||
               (args.positional[0] == "show" && args.positional.size() != 1)) {
             return static_cast<int>(ctx.fail(kBadInput, "navrelo profile: 用法为 profile show 或 profile save 键=值 …"));
           }
           // Only the data folder is chosen here. The database is not opened, because this command
           // reads and writes only vaviza.ini.
           auto dir = app::chooseDataDirectory(app::resolveDataRoots(ctx.dataRoot));
           if (!dir) return static_cast<int>(ctx.fail(kFailed, "navrelo profile: " + dir.message));
           // The folder notice goes to stderr, so stdout holds only the profile or the answer.
           if (!dir.notice.empty()) ctx.err << dir.notice << "\n";
           return args.positional[0] == "show" ? show(ctx, *dir) : save(ctx, args, *dir);
         }},
        std::move(profileHelp));
}

}  // namespace navrelo::cli
