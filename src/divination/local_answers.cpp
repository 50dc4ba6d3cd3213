// SPDX-License-Identifier: GPL-3.0-or-later
#include "divination/local_answers.h"

#include <array>
#include <cctype>

#include "divination/gender.h"
#include "divination/zodiac.h"
#include "text/utf8.h"

namespace navrelo::divination {

namespace {

constexpr const char* kCrLf = "\r\n";

void replaceAll(std::string& s, std::string_view what, std::string_view with) {
  // Searching resumes after the inserted text, so a replacement that contains `what` is not
  // scanned again.
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + with.size())) s.replace(p, what.size(), with);
}

}  // namespace

// ---------------------------------------------------------------- 生肖配对

namespace {

// One explanatory paragraph per relation; the trailing return covers a value outside the
// enumerators.
std::string_view relationText(domain::BranchRelation r) {
  switch (r) {
    case domain::BranchRelation::SixHarmony:
      return "子丑、寅亥、卯戌、辰酉、巳申、午未为六合。六合之配彼此暗中相助、心意相通，遇事容易想到一处，"
             "是生肖配对里最受看重的一种。";
    case domain::BranchRelation::ThreeHarmony:
      return "申子辰、亥卯未、寅午戌、巳酉丑各成一组三合。同组的两个生肖志趣相投，合作时劲往一处使，"
             "家庭和事业都容易互相成就。";
    case domain::BranchRelation::Clash:
      return "子午、丑未、寅申、卯酉、辰戌、巳亥为六冲。相冲的两方性情与步调差得较远，容易各执己见，"
             "多一分体谅、少一分争强，日子才过得安稳。";
    case domain::BranchRelation::Harm:
      return "子未、丑午、寅巳、卯辰、申亥、酉戌为六害。相害之配表面平静，却容易因小事生出隔阂，"
             "平日多沟通、有话当面说开为好。";
    case domain::BranchRelation::Punishment:
      return "子卯、寅巳申、丑戌未相刑，辰午酉亥各与自身相刑。相刑的两方容易在脾气上较劲，"
             "遇到分歧先冷静下来，再求折中。";
    case domain::BranchRelation::Break:
      return "子酉、卯午、辰丑、未戌、寅亥、巳申为相破。相破之配在钱财和计划上容易打乱彼此的节奏，"
             "凡事约定在先、分工清楚，可少些摩擦。";
  }
  return {};
}

constexpr std::string_view kNoRelation =
    "两个生肖之间没有合、冲、刑、害、破的关系，属于平和之配。相处得好不好主要看两人的性格与用心，"
    "彼此尊重，一样可以和睦长久。";

}  // namespace

// nullopt when either name is not one of the twelve animals. An empty vector means a recognised
// pair with no relation at all.
std::optional<std::vector<domain::BranchRelation>> AnimalRelations(std::string_view male, std::string_view female) {
  const auto a = domain::branchFromAnimal(male);
  const auto b = domain::branchFromAnimal(female);
  if (!a || !b) return std::nullopt;
  return domain::relationsOf(*a, *b);
}

std::string LocalAnimalPairing(std::string_view male, std::string_view female) {
  const auto relations = AnimalRelations(male, female);
  if (!relations) return "生肖配对只认鼠、牛、虎、兔、龙、蛇、马、羊、猴、鸡、狗、猪这十二个生肖。";
  // Both lookups already succeeded in AnimalRelations, so these dereferences hold.
  const auto a = *domain::branchFromAnimal(male);
  const auto b = *domain::branchFromAnimal(female);
  std::string names;
  // Relation names joined with "、". The heading falls back to "无刑冲合害" when there is none, and the
  // kNoRelation paragraph is added below.
  for (auto r : *relations) names += (names.empty() ? "" : "、") + std::string(domain::text(r));
  std::string out = "生肖配对：" + std::string(male) + "（" + std::string(a.text()) + "）与" + std::string(female) + "（" +
                    std::string(b.text()) + "）—— " + (names.empty() ? std::string("无刑冲合害") : names) + kCrLf;
  // Same animal for both: an extra line is added before any relation paragraphs.
  if (a == b) out += "两人同属" + std::string(male) + "，脾性相近，容易体会对方的心思。" + kCrLf;
  if (relations->empty()) out += std::string(kNoRelation) + kCrLf;
  for (auto r : *relations) out += std::string(relationText(r)) + kCrLf;
  return out;
}

// ---------------------------------------------------------------- 血型配对

namespace {

// Position gives the index used by kBloodTable: A 0, B 1, O 2, AB 3.
constexpr std::array<std::string_view, 4> kBloodTypes = {"A", "B", "O", "AB"};

// The texts of the unordered pairs; the 4 × 4 table below points into them.
constexpr std::array<std::string_view, 10> kBloodTexts = {
    "两人都是A型，做事细致、看重规矩，最能体会彼此的顾虑；只是都爱把心事藏着，记得多说出来。",
    "A型稳重谨慎，B型随性活泼，一静一动正好互补；A型少些挑剔、B型多些体贴，感情会更融洽。",
    "O型的爽快与担当给A型安全感，A型的细心又替O型查漏补缺，是相处较为顺畅的一对。",
    "A型认真而敏感，AB型理智而多变，两人都讲道理，只要不把分歧闷在心里，便能互相欣赏。",
    "两个B型都热情直率、兴趣广泛，在一起从不乏味；遇事容易各行其是，商量着定下规矩会更稳当。",
    "O型大方包容，B型开朗随和，两人性情相投、相处轻松，日子多半热热闹闹、少有积怨。",
    "B型的想象力和AB型的冷静头脑相得益彰，谈得来也玩得到一起；别让各自的忙碌冲淡了关心。",
    "两个O型都有主见、有干劲，目标一致时无往不利；意见相左时都不肯先让步，学会轮流拿主意是关键。",
    "O型直来直去，AB型心思细密，初识时可能觉得对方难以捉摸；多些耐心，就会发现彼此正好互补。",
    "两个AB型都理性独立，尊重彼此的空间，相处没有压力；偶尔也要主动表达热情，让感情保持温度。",
};

// Rows: the man's type, columns: the woman's (A, B, O, AB).
constexpr int kBloodTable[4][4] = {{0, 1, 2, 3}, {1, 4, 5, 6}, {2, 5, 7, 8}, {3, 6, 8, 9}};

}  // namespace

std::optional<int> BloodTypeIndex(std::string_view type) {
  // Exact, case-sensitive match: "a", "ab" or "A型" are not recognised.
  for (size_t i = 0; i < kBloodTypes.size(); ++i)
    if (kBloodTypes[i] == type) return static_cast<int>(i);
  return std::nullopt;
}

std::string_view BloodPairingText(std::string_view male, std::string_view female) {
  const auto a = BloodTypeIndex(male);
  const auto b = BloodTypeIndex(female);
  if (!a || !b) return {};
  // The table is symmetric, so swapping man and woman gives the same text. E.g. a B man and an O
  // woman read kBloodTable[1][2] = 5, the O/B paragraph.
  return kBloodTexts[kBloodTable[*a][*b]];
}

std::string LocalBloodPairing(std::string_view male, std::string_view female) {
  const std::string_view t = BloodPairingText(male, female);
  const std::string pair = "男方" + std::string(male) + "型 — 女方" + std::string(female) + "型";
  // The pair line is shown even for an unknown type; only the text below it changes to the error
  // message.
  return std::string("配对血型：") + kCrLf + pair + kCrLf + kCrLf +
         (t.empty() ? std::string("血型只能是A、B、O或AB。") : std::string(t));
}

// ---------------------------------------------------------------- 号码分析

std::optional<int> EightyOneNumberOf(std::string_view number) {
  // Only ASCII digits count, and at most the last four are kept, so std::stoi never sees more than
  // 9999. "138-0013-8000" gives "8000", and 8000 % 80 = 0, which maps to 80. "1234" gives 34.
  // "0081" parses as 81 and gives 1.
  std::string digits;
  for (char c : number)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.empty()) return std::nullopt;
  const std::string last = digits.size() > 4 ? digits.substr(digits.size() - 4) : digits;
  const int r = std::stoi(last) % 80;
  return r == 0 ? 80 : r;
}

NumberReading LocalNumberReading(std::string_view number, const std::optional<db::N81Row>& row) {
  NumberReading out;
  const auto n = EightyOneNumberOf(number);
  if (!n) {
    out.result = "您分析的号码：" + std::string(number) + "（号码中没有数字，无法按八十一数推算）";
    out.result1 = "号码吉凶分析：";
    out.result2 = "主人个性分析：";
    return out;
  }
  // Repeats EightyOneNumberOf's digit extraction to show its working. The two must stay in step,
  // or the message would disagree with *n.
  std::string digits;
  for (char c : number)
    if (c >= '0' && c <= '9') digits += c;
  const std::string last = digits.size() > 4 ? digits.substr(digits.size() - 4) : digits;
  // The raw remainder is printed, so it can read 0 while the number named is 80.
  out.result = "您分析的号码：" + std::string(number) + "（取末四位" + last + "除以80，余数为" +
               std::to_string(std::stoi(last) % 80) + "，对应八十一数中的第" + std::to_string(*n) + "数）";
  if (!row) {
    out.result1 = "号码吉凶分析：第" + std::to_string(*n) + "数（八十一数表无法读取）";
    out.result2 = "主人个性分析：";
    return out;
  }
  // Without a table row the remainder is still explained; only the two readings fall back.
  out.result1 = "号码吉凶分析：" + row->jx + "  " + row->yy;
  std::string content = row->content;
  // The "\r<BR>" form is replaced first; otherwise the lone CR would be left in front of the CR LF
  // that replaces "<BR>".
  replaceAll(content, "\r<BR>", kCrLf);
  replaceAll(content, "<BR>", kCrLf);
  out.result2 = "主人个性分析：" + content;
  return out;
}

// ---------------------------------------------------------------- 星座配对

std::optional<SignElement> ElementOfSign(std::string_view chineseSign) {
  for (const ZodiacSign& s : ZodiacSigns())
    if (s.chinese == chineseSign) return static_cast<SignElement>((s.number - 1) % 4);
  return std::nullopt;
}

std::string_view SignElementText(SignElement e) {
  constexpr std::string_view names[] = {"火", "土", "风", "水"};
  // Indexed by the enumerator's integer value, so this order must match SignElement's declaration.
  return names[static_cast<int>(e)];
}

SignHarmony HarmonyOf(SignElement a, SignElement b) {
  if (a == b) return SignHarmony::SameElement;
  // The check is symmetric. Fire–Air and Earth–Water are harmonious; any other mixed pair, e.g.
  // Fire with Water, is tense.
  auto pair = [&](SignElement x, SignElement y) { return (a == x && b == y) || (a == y && b == x); };
  if (pair(SignElement::Fire, SignElement::Air) || pair(SignElement::Earth, SignElement::Water))
    return SignHarmony::Harmonious;
  return SignHarmony::Tense;
}

namespace {

std::string_view elementNature(SignElement e) {
  switch (e) {
    case SignElement::Fire: return "火象星座热情直率、行动快，喜欢走在前面。";
    case SignElement::Earth: return "土象星座踏实稳重、看重实际，做事有始有终。";
    case SignElement::Air: return "风象星座思维灵活、善于交流，需要精神上的共鸣。";
    case SignElement::Water: return "水象星座感情细腻、直觉敏锐，重视被理解与陪伴。";
  }
  return {};
}

}  // namespace

SignPairingReading LocalSignPairing(std::string_view male, std::string_view female) {
  SignPairingReading out;
  const auto a = ElementOfSign(male);
  const auto b = ElementOfSign(female);
  if (!a || !b) {
    out.result = "星座配对结果：";
    out.text = "星座配对只认十二星座的中文名称（白羊座 … 双鱼座）。";
    return out;
  }
  auto named = [](std::string_view sign, SignElement e) {
    return std::string(sign) + "（" + std::string(SignElementText(e)) + "象）";
  };
  out.result = "星座配对结果：" + named(male, *a) + "与" + named(female, *b);
  switch (HarmonyOf(*a, *b)) {
    case SignHarmony::SameElement:
      out.result1 = "同属" + std::string(SignElementText(*a)) + "象，性情相近，一拍即合";
      out.text = "两人同属一个元素，看事情的角度和生活的节奏都很接近，很少需要解释自己；"
                 "要留意的是缺点也相似，一方钻牛角尖时，另一方不妨先退一步。";
      break;
    case SignHarmony::Harmonious:
      // In a harmonious pair, `a` being Fire or Air means the pair is Fire–Air; otherwise it is
      // Earth–Water.
      out.result1 = *a == SignElement::Fire || *a == SignElement::Air ? "火风相助，彼此成全" : "土水相润，彼此成全";
      out.text = "两种元素天然相助：一方给出动力或依托，另一方带来灵感或滋养，"
                 "在一起能把对方的长处放大，是和谐而长久的组合。";
      break;
    case SignHarmony::Tense:
      out.result1 = "性情差别较大，需要用心磨合";
      out.text = "两种元素的脾性不太合拍，想法和做法常常不同，初期容易误会；"
                 "把差异当作互补、遇事多问一句对方的想法，感情反而会更扎实。";
      break;
  }
  out.text += std::string(kCrLf) + std::string(elementNature(*a));
  // Both elements are described only when they differ; a same-element pair gets one description.
  if (*b != *a) out.text += std::string(kCrLf) + std::string(elementNature(*b));
  return out;
}

// ---------------------------------------------------------------- 指纹预测

namespace {

constexpr std::array<std::string_view, 6> kFingerprintTexts = {
    "五个都是o。性情平和、做事有条理，喜欢按部就班，待人真诚可靠；有时稍显保守，不妨多尝试新鲜事物。",
    "一个x、四个o。为人稳重又不失灵活，平日沉得住气，关键时刻也能拿主意，是朋友眼中值得托付的人。",
    "两个x、三个o。性格中和、能屈能伸，既能独立思考又乐于合作，在团队里常常担当协调的角色。",
    "三个x、两个o。思维活跃、好奇心强，做事有冲劲、点子多；若能多一点耐心把事情做完，成就会更大。",
    "四个x、一个o。个性鲜明、独立自主，喜欢挑战，不愿受拘束；与人相处时放软些身段，会更得人缘。",
    "五个都是x。精力充沛、意志坚定，认准的目标会一往无前；也要留心倾听别人的意见，免得一意孤行。",
};

}  // namespace

std::optional<int> FingerprintGroup(std::string_view code) {
  // Exactly five characters, each x or o in either case. The result is the count of x, 0 … 5, used
  // directly as an index into kFingerprintTexts; "XoxOo" gives 2.
  if (code.size() != 5) return std::nullopt;
  int x = 0;
  for (char c : code) {
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (l == 'x') ++x;
    else if (l != 'o') return std::nullopt;
  }
  return x;
}

std::string LocalFingerprintReading(std::string_view code) {
  const auto g = FingerprintGroup(code);
  // Any other code, including one of the wrong length, gets this fixed explanation.
  if (!g) return "本机只能解析由5个x或o组成的指纹代码。";
  return std::string(kFingerprintTexts[*g]);
}

// ---------------------------------------------------------------- 生男生女

std::string LocalSexPrediction(std::string_view name, std::string_view ageText, std::string_view monthText) {
  std::string out = GenderGreeting(name) + kCrLf;
  auto number = [](std::string_view t) -> int {
    // Accepts only one or two ASCII digits; anything else becomes 0, which TableSex rejects as out
    // of range. "7" gives 7; "045" and "4a" give 0.
    if (t.empty() || t.size() > 2) return 0;
    int v = 0;
    for (char c : t) {
      if (c < '0' || c > '9') return 0;
      v = v * 10 + (c - '0');
    }
    return v;
  };
  const int age = number(ageText);
  const int month = number(monthText);
  const auto sex = TableSex(age, month);
  if (!sex)
    return out + "预测表只列出母亲虚岁" + std::to_string(kFirstTableAge) + "至" + std::to_string(kLastTableAge) +
           "岁、农历一月至十二月的情形，“" + std::string(ageText) + "岁、" + std::string(monthText) +
           "月”无法推算。";
  return out + "按《清宫珍藏的生男生女预测表》，母亲虚岁" + std::to_string(age) + "岁、农历" +
         std::string(LunarMonthWord(month)) + "怀孕，宝宝是：" +
         (*sex == ChildSex::Boy ? "男（小王子）" : "女（小公主）") + "。" + kCrLf + "这张表只是民间流传的说法，看看便好，不必当真。";
}

// ---------------------------------------------------------------- 姓氏起源

std::string LocalSurnameOriginPage(std::string_view surname, std::string_view originHtml) {
  // The empty surname is checked first, so an empty origin with an empty surname asks for input
  // rather than reporting a missing surname.
  if (surname.empty()) return "<p>请在上面的姓氏框中输入要查看的姓氏。</p>";
  if (originHtml.empty()) return "<p>本机的姓氏起源资料中没有“" + std::string(surname) + "”姓。</p>";
  // Non-empty origin HTML is returned unchanged, without wrapping.
  return std::string(originHtml);
}

}  // namespace navrelo::divination
