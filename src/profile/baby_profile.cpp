// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/baby_profile.h"

#include <fstream>
#include <sstream>

#include "domain/sex.h"

namespace navrelo::profile {

namespace {
// readProfile treats exactly this "是" as on.
const char* yesNo(bool b) { return b ? "是" : "否"; }
}  // namespace

// Only the three exact texts count; a malformed file value that was kept gives 0.
int BabyProfile::nameLengthCount() const {
  if (nameLength == "二字") return 2;
  if (nameLength == "三字") return 3;
  if (nameLength == "四字") return 4;
  return 0;
}

// Derived once from a default profile's save order and set of keys, so it cannot drift from
// toIniValues; the values are discarded.
const std::vector<std::string>& iniKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (const auto& [key, value] : toIniValues(BabyProfile{})) k.push_back(key);
    return k;
  }();
  return keys;
}

// Eleven fixed keys first, then one key per kElements entry named by the element text, then the
// two remaining switches.
std::vector<std::pair<std::string, std::string>> toIniValues(const BabyProfile& p) {
  std::vector<std::pair<std::string, std::string>> out = {{"姓氏", p.surname},
                                                          {"几个字", p.nameLength},
                                                          {"性别", p.gender},
                                                          {"年", p.year},
                                                          {"月", p.month},
                                                          {"日", p.day},
                                                          {"时", p.hour},
                                                          {"分", p.minute},
                                                          {"是否自定义", yesNo(p.customChar)},
                                                          {"限定第几个字", p.fixedPosition},
                                                          {"限定字", p.fixedChar}};
  for (size_t i = 0; i < kElements.size(); ++i) out.emplace_back(std::string(kElements[i]), yesNo(p.elements[i]));
  out.emplace_back("自动匹配喜用神", yesNo(p.autoMatch));
  out.emplace_back("农历23时处理", yesNo(p.lateHourNextDay));
  return out;
}

void writeProfile(IniDocument& doc, const BabyProfile& p) {
  for (const auto& [k, v] : toIniValues(p)) doc.set(kSection, k, v);
}

// Starts from base, so the two validated fields keep the control's current value when the file
// holds anything else.
BabyProfile readProfile(const IniDocument& doc, const BabyProfile& base) {
  BabyProfile p = base;
  auto v = [&](std::string_view key) { return doc.value(kSection, key); };
  auto on = [&](std::string_view key) { return v(key) == "是"; };
  p.surname = v("姓氏");
  if (std::string n = v("几个字"); n == "二字" || n == "三字" || n == "四字") p.nameLength = n;
  // Parsed and then rewritten as canonical text; only a value parsed as Boy gives the boy's text,
  // so a missing or odd value does not survive.
  p.gender = domain::sexText(domain::sexOf(domain::parseSex(v("性别")) == domain::Sex::Boy));
  p.year = v("年");
  p.month = v("月");
  p.day = v("日");
  p.hour = v("时");
  p.minute = v("分");
  p.customChar = on("是否自定义");
  if (std::string n = v("限定第几个字"); n == "2" || n == "3" || n == "4") p.fixedPosition = n;
  p.fixedChar = v("限定字");
  for (size_t i = 0; i < kElements.size(); ++i) p.elements[i] = on(kElements[i]);
  p.autoMatch = on("自动匹配喜用神");
  p.lateHourNextDay = on("农历23时处理");
  return p;
}

// Read whole and in binary so the GBK bytes reach the decoder unchanged. A file that cannot be
// opened gives nullopt.
std::optional<BabyProfile> loadProfileFile(const std::filesystem::path& file, const BabyProfile& base) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return readProfile(IniDocument::fromGbk(s.str()), base);
}

// Loads an existing file first so its other sections and keys are kept; an unreadable file starts
// from an empty document.
app::WriteOutcome saveProfileFile(const std::filesystem::path& file, const BabyProfile& p) {
  IniDocument doc;
  {
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::ostringstream s;
      s << in.rdbuf();
      doc = IniDocument::fromGbk(s.str());
    }
  }
  writeProfile(doc, p);
  std::error_code ec;
  // A folder-creation error is ignored; a missing folder then shows up as the write's failure.
  std::filesystem::create_directories(file.parent_path(), ec);
  return app::writeWholeFile(file, doc.toGbk());
}

// Unlike readProfile, values are stored without validation; a switch is on only for "是". Element
// keys are matched last, after all fixed keys.
bool setField(BabyProfile& p, std::string_view key, std::string_view value) {
  std::string v(value);
  auto sw = [&](bool& b) { b = v == "是"; };
  if (key == "姓氏") p.surname = v;
  else if (key == "几个字") p.nameLength = v;
  else if (key == "性别") p.gender = v;
  else if (key == "年") p.year = v;
  else if (key == "月") p.month = v;
  else if (key == "日") p.day = v;
  else if (key == "时") p.hour = v;
  else if (key == "分") p.minute = v;
  else if (key == "是否自定义") sw(p.customChar);
  else if (key == "限定第几个字") p.fixedPosition = v;
  else if (key == "限定字") p.fixedChar = v;
  else if (key == "自动匹配喜用神") sw(p.autoMatch);
  else if (key == "农历23时处理") sw(p.lateHourNextDay);
  else {
    for (size_t i = 0; i < kElements.size(); ++i)
      if (key == kElements[i]) {
        sw(p.elements[i]);
        return true;
      }
    return false;
  }
  return true;
}

}  // namespace navrelo::profile
