// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers computed on this machine by traditional rules, for the lookups whose outside service
// is not set up, fails, or answers in an unknown layout. Texts are UTF-8 with CR LF line ends,
// shaped like the online answers so that they fill the same controls.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/statements.h"
#include "domain/branch_relations.h"
#include "domain/ganzhi.h"

namespace navrelo::divination {

// ---- 生肖配对

// The animals' relations (empty: none); nullopt when either text is not one of 鼠 … 猪.
std::optional<std::vector<domain::BranchRelation>> AnimalRelations(std::string_view male, std::string_view female);
// The text of 编辑框生肖查看: a headline naming the relations, then a short text for each.
std::string LocalAnimalPairing(std::string_view male, std::string_view female);

// ---- 血型配对

// "A", "B", "O", "AB" → 0 … 3; nullopt otherwise.
std::optional<int> BloodTypeIndex(std::string_view type);
// The text of the 4 × 4 table for the pair (male first); empty for an unknown type.
std::string_view BloodPairingText(std::string_view male, std::string_view female);
// "配对血型：" CR LF + the pair + CR LF CR LF + its text, as 编辑框血型配对 shows it.
std::string LocalBloodPairing(std::string_view male, std::string_view female);

// ---- 号码分析

// The 81-number method: the number's last four digits (all of them when fewer) divided by 80;
// a remainder of 0 counts as 80. nullopt when the text holds no digit.
std::optional<int> EightyOneNumberOf(std::string_view number);
struct NumberReading {
  std::string result, result1, result2;  // 编辑框分析号码结果, …结果1, …结果2
};
// From the number's N81 row (null row: the table could not be read).
NumberReading LocalNumberReading(std::string_view number, const std::optional<db::N81Row>& row);

// ---- 星座配对

enum class SignElement { Fire, Earth, Air, Water };
// 火 白羊 狮子 射手, 土 金牛 处女 魔蝎, 风 双子 天平 水瓶, 水 巨蟹 天蝎 双鱼; nullopt for a text that is not
// a sign's Chinese name.
std::optional<SignElement> ElementOfSign(std::string_view chineseSign);
std::string_view SignElementText(SignElement e);  // "火" "土" "风" "水"
enum class SignHarmony { SameElement, Harmonious, Tense };
// Same element; harmonious for 火–风 and 土–水; tense otherwise.
SignHarmony HarmonyOf(SignElement a, SignElement b);
struct SignPairingReading {
  std::string result, result1, text;  // 标签星座配对结果, 标签星座配对结果1, 编辑框星座配对结果
};
SignPairingReading LocalSignPairing(std::string_view male, std::string_view female);

// ---- 指纹预测

// The number of x in a code of exactly five x/o letters (either case); nullopt for any other
// code.
std::optional<int> FingerprintGroup(std::string_view code);
// The reading of the code's group, or a line saying which codes can be read here.
std::string LocalFingerprintReading(std::string_view code);

// ---- 生男生女, question 1

// Greeting + CR LF + the table's answer for the age and lunar month texts.
std::string LocalSexPrediction(std::string_view name, std::string_view ageText, std::string_view monthText);

// ---- 姓氏起源

// The page shown for a surname: its stored origin text, or a line saying that none is stored.
std::string LocalSurnameOriginPage(std::string_view surname, std::string_view originHtml);

}  // namespace navrelo::divination
