// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The baby profile: the input of every naming operation, kept in vaviza.ini (GBK, section
// 个人信息, 18 keys, switches as "是"/"否").
//
// Every field holds the text its control shows (the combo boxes keep texts, so a malformed
// value read from the file is kept as text where the control shows text). The form defaults
// are the member initialisers.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/ganzhi.h"
#include "app/file_write.h"
#include "profile/ini.h"

namespace navrelo::profile {

inline constexpr const char* kSection = "个人信息";
inline constexpr const char* kIniFile = "vaviza.ini";
// The element boxes in their order 金 木 水 火 土 (选择框3 … 选择框7).
inline constexpr const auto& kElements = domain::kElementTexts;

struct BabyProfile {
  std::string surname;              // 姓氏 (编辑框姓氏)
  std::string nameLength = "三字";  // 几个字: "二字" "三字" "四字"
  std::string gender = "男";        // 性别: "男" or "女"
  std::string year = "2014", month = "01", day = "01", hour = "01", minute = "01";  // 年 月 日 时 分
  bool customChar = false;          // 是否自定义 (选择框自定义名字)
  std::string fixedPosition = "2";  // 限定第几个字: "2" "3" "4"
  std::string fixedChar = "玉";     // 限定字
  std::array<bool, 5> elements{};   // 金 木 水 火 土 (选择框3 … 选择框7)
  bool autoMatch = false;           // 自动匹配喜用神 (选择框2)
  bool lateHourNextDay = false;     // 农历23时处理 (选择框1)

  // 2, 3 or 4 from nameLength; 0 for any other text.
  int nameLengthCount() const;
  bool operator==(const BabyProfile&) const = default;
};

// The 18 keys in the order a save writes them.
const std::vector<std::string>& iniKeys();

// key -> value text as a save writes it (booleans "是"/"否").
std::vector<std::pair<std::string, std::string>> toIniValues(const BabyProfile& p);
// Writes the 18 keys into section 个人信息 of doc, keeping everything else in it.
void writeProfile(IniDocument& doc, const BabyProfile& p);
// Loads the saved profile over `base` (the controls as they are): 几个字 and 限定第几个字
// change only for a valid value; 性别 "男" selects 男, anything else (missing too) 女; texts
// are taken as they are (a missing key reads as empty); a switch is on exactly for "是".
BabyProfile readProfile(const IniDocument& doc, const BabyProfile& base = {});

// File forms. loadProfileFile gives nullopt when the file does not exist (the form defaults
// stay); saveProfileFile keeps other content of an existing file and replaces it whole or not at
// all (a failure keeps the old file and says why).
std::optional<BabyProfile> loadProfileFile(const std::filesystem::path& file, const BabyProfile& base = {});
app::WriteOutcome saveProfileFile(const std::filesystem::path& file, const BabyProfile& p);

// One field by its key (for `navrelo profile save key=value`): false for an unknown key.
bool setField(BabyProfile& p, std::string_view key, std::string_view value);

}  // namespace navrelo::profile
