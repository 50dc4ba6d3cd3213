#include <ostream>

#include "cli/names_common.h"
#include "cli/registry.h"
#include "numerology/characters.h"
#include "numerology/full_name.h"
#include "quality/name_quality.h"
#include "text/json.h"
#include "text/utf8.h"

namespace navrelo::cli {

namespace {

const char* flagKey(uint8_t bit) {
  switch (bit) {
    case quality::kOneTone: return "oneTone";
    case quality::kThreeLevel: return "threeLevel";
    case quality::kThreeOblique: return "threeOblique";
    case quality::kHardToSay: return "hardToSay";
    case quality::kRepeatedSyllable: return "repeatedSyllable";
  }
  return "";
}

constexpr uint8_t kFlagBits[] = {quality::kOneTone, quality::kThreeLevel, quality::kThreeOblique,
                                 quality::kHardToSay, quality::kRepeatedSyllable};

std::string levelText(uint8_t level) {
  static const char* const kText[] = {"表外", "一级", "二级", "三级"};
  return level < 4 ? kText[level] : "表外";
}

// The characters a homophone run covers, e.g. "杜子腾".
std::string runText(const quality::NameQuality& q, const quality::Homophone& h) {
  std::string s;
  for (size_t k = 0; k < h.length; ++k) s += text::encode(q.chars[h.start + k]);
  return s;
}

}  // namespace

void register_quality(Registry& r) {
  r.add({"quality", "how a full name reads: common characters, tones, homophones, meanings",
         "Usage: navrelo quality FULLNAME [--surname S] [--json]\n"
         "  Judges a full name of 2 to 4 Chinese characters: the level of each character in the\n"
         "  2013 general standard character table, the tones and the sound flags (one tone, three\n"
         "  level or oblique tones in a row, clashing initials or finals, a repeated syllable),\n"
         "  words the name sounds like (unfortunate ones first) and the meaning and 寓意 of each\n"
         "  given-name character; then the verdict 好, 可 or 慎用 with its reasons.\n"
         "  --surname S  the surname; without it a known compound surname is taken, else the\n"
         "               first character.\n"
         "  --json prints an object with the keys name, surname, verdict, reasons, characters,\n"
         "  tonePattern, soundFlags, homophones.\n",
         {"--surname"}, {},
         [](Context& ctx, const Args& args) {
           const auto [name, surname, problem] = names_cli::fullNameArg(args);
           if (!problem.empty()) return ctx.fail(kBadInput, "navrelo quality: " + problem);
           const numerology::FullName full(name, surname);
           const quality::NameQuality q = quality::AssessName(full);
           if (!q.valid) return ctx.fail(kBadInput, "navrelo quality: 无法评判“" + name + "”");
           const std::vector<std::string> reasons = quality::ReasonsOf(q);

           if (ctx.json) {
             Json chars = Json::array(), flags = Json::array(), homs = Json::array(), why = Json::array();
             for (size_t i = 0; i < q.size; ++i) {
               const std::string c = text::encode(q.chars[i]);
               const quality::Meaning m = quality::MeaningOf(q.chars[i]);
               chars.push(Json::object()
                              .set("char", c)
                              .set("reading", q.readings[i])
                              .set("tone", static_cast<int>(q.tones[i]))
                              .set("level", static_cast<int>(q.levels[i]))
                              .set("frequency", numerology::CharacterFrequency(c))
                              .set("given", i >= q.surnameLength)
                              .set("meaning", m.meaning)
                              .set("connotation", m.connotation));
             }
             for (uint8_t bit : kFlagBits)
               if (q.soundFlags & bit) flags.push(flagKey(bit));
             for (size_t i = 0; i < q.homophoneCount; ++i) {
               const auto& h = q.homophones[i];
               homs.push(Json::object()
                             .set("run", runText(q, h))
                             .set("word", h.word)
                             .set("tonesMatch", h.tonesMatch)
                             .set("unfortunate", h.unfortunate));
             }
             for (const auto& s : reasons) why.push(s);
             ctx.print(Json::object()
                           .set("name", name)
                           .set("surname", surname)
                           .set("verdict", quality::VerdictText(q.verdict))
                           .set("reasons", why)
                           .set("worstLevel", static_cast<int>(q.worstGivenLevel))
                           .set("characters", chars)
                           .set("tonePattern", quality::TonePatternText(q))
                           .set("soundFlags", flags)
                           .set("homophones", homs));
             return kOk;
           }
           ctx.out << "姓名\t" << name << "\n品质\t" << quality::VerdictText(q.verdict) << "\n";
           for (const auto& s : reasons) ctx.out << "理由\t" << s << "\n";
           std::string readings;
           for (size_t i = 0; i < q.size; ++i) readings += (i ? " " : "") + std::string(q.readings[i]);
           ctx.out << "拼音\t" << readings << "\n声调\t" << quality::ToneNamesText(q) << "（"
                   << quality::TonePatternText(q) << "）\n";
           for (size_t i = 0; i < q.homophoneCount; ++i) {
             const auto& h = q.homophones[i];
             ctx.out << "谐音\t" << runText(q, h) << " ≈ " << h.word << (h.tonesMatch ? "（同调）" : "（不同调）")
                     << (h.unfortunate ? "，不雅" : "") << "\n";
           }
           for (size_t i = q.surnameLength; i < q.size; ++i) {
             const quality::Meaning m = quality::MeaningOf(q.chars[i]);
             ctx.out << text::encode(q.chars[i]) << "\t" << levelText(q.levels[i]) << "\t"
                     << (m.found() ? std::string(m.meaning) + "；寓意：" + std::string(m.connotation) : "暂无释义")
                     << "\n";
           }
           return kOk;
         }});
}

}  // namespace navrelo::cli
