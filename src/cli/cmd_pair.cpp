// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo pair zodiac|blood|sign A B`: the pairing lookups of the tools page, answered online
// when the service is set up and locally otherwise.
#include <cctype>

#include "calendar/moment_text.h"
#include "cli/lookup_common.h"
#include "divination/local_answers.h"
#include "divination/zodiac.h"
#include "domain/ganzhi.h"
#include "text/utf8.h"

namespace navrelo::cli {

namespace {

// A sign given in Chinese (白羊座) or English (Aries, any case) → its Chinese name.
std::string chineseSign(const std::string& given) {
  // The exact Chinese name is checked before the English name is case-folded. The first sign that
  // matches is returned, and an empty string means no match.
  for (const auto& s : divination::ZodiacSigns()) {
    if (s.chinese == given) return std::string(s.chinese);
    std::string a(s.english), b(given);
    for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (a == b) return std::string(s.chinese);
  }
  return {};
}

// Expects exactly the kind and two values. It normalises the values for that kind, then passes
// them to the matching lookup and prints the result.
int runPair(Context& ctx, const Args& args) {
  if (args.positional.size() != 3)
    return tools_cli::refuse(ctx, "pair", "用法：navrelo pair zodiac|blood|sign 男方 女方");
  const std::string kind = args.positional[0];
  std::string a = text::removeSpaces(args.positional[1]);
  std::string b = text::removeSpaces(args.positional[2]);
  // The services are loaded before the kind is checked, so a services refusal comes before any
  // argument error.
  const auto services = lookup_cli::LoadServices(ctx);
  if (lookup_cli::Refused(ctx, services)) return kFailed;
  const auto options = lookup_cli::Options(args);

  if (kind == "zodiac") {
    // Both animals must be known to `branchFromAnimal`, and the first bad one is the one reported.
    for (const std::string& x : {a, b})
      if (!domain::branchFromAnimal(x))
        return tools_cli::refuse(ctx, "pair", "生肖须为鼠、牛、虎、兔、龙、蛇、马、羊、猴、鸡、狗、猪之一，收到：" + calendar::QuotedInput(x));
    return lookup_cli::Print(ctx, divination::LookUpAnimalPairing(services.hosts, a, b, options));
  }
  if (kind == "blood") {
    for (std::string* x : {&a, &b}) {
      // Each blood type is uppercased in place, so "ab" becomes "AB" both for the check and for
      // the lookup.
      for (char& c : *x) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (!divination::BloodTypeIndex(*x))
        return tools_cli::refuse(ctx, "pair", "血型须为A、B、O或AB，收到：" + calendar::QuotedInput(*x));
    }
    return lookup_cli::Print(ctx, divination::LookUpBloodPairing(services.hosts, a, b, options));
  }
  if (kind == "sign") {
    // Each sign is replaced by its Chinese name, so `LookUpSignPairing` always receives Chinese
    // names even when English was typed.
    for (std::string* x : {&a, &b}) {
      const std::string sign = chineseSign(*x);
      if (sign.empty()) return tools_cli::refuse(ctx, "pair", "星座须为白羊座 … 双鱼座（或其英文名），收到：" + calendar::QuotedInput(*x));
      *x = sign;
    }
    return lookup_cli::Print(ctx, divination::LookUpSignPairing(services.hosts, a, b, options));
  }
  // Reached only when the kind is none of zodiac, blood or sign.
  return tools_cli::refuse(ctx, "pair", "配对种类须为 zodiac、blood 或 sign，收到：" + calendar::QuotedInput(kind));
}

}  // namespace

// Registers `pair` with `runPair` as its handler.
void register_pair(Registry& r) {
  Help pairHelp{
      .usage = {"zodiac 男方生肖 女方生肖", "blood 男方血型 女方血型", "sign 男方星座 女方星座"},
      .description = "生肖为鼠……猪；血型为 A、B、O 或 AB；星座为白羊座……双鱼座或其英文名。设置了 services.ini 的\n"
                     "fortune1（生肖、血型）或 fortune2（星座）时在线查询；未设置、失败或答复无法识别时按传统规则\n"
                     "在本地作答，并注明来源。\n",
      .options = {
          {"--offline", "", "只在本地作答，不发送任何请求"},
      },
      .examples = {"navrelo pair zodiac 鼠 牛",
                    "navrelo pair blood A O --offline",
                    "navrelo pair sign 白羊座 狮子座 --json",},
  };
  r.add({"pair", "生肖、血型或星座配对", "", {}, {},
         runPair},
        std::move(pairHelp));
}

}  // namespace navrelo::cli
