// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "cli/names_common.h"
#include "cli/gender_option.h"
#include "cli/registry.h"
#include "numerology/characters.h"
#include "numerology/full_name.h"
#include "quality/name_quality.h"
#include "text/json.h"
#include "text/utf8.h"

namespace navrelo::cli {

namespace {

// Maps one sound-flag bit to its JSON key; a value that is not exactly one of the four listed
// bits, such as two bits combined, falls through to the empty string.
const char* flagKey(uint8_t bit) {
  switch (bit) {
    case quality::kSameTones: return "sameTones";
    case quality::kHardToSay: return "hardToSay";
    case quality::kRepeatedSyllable: return "repeatedSyllable";
    case quality::kEchoesSurname: return "echoesSurname";
  }
  return "";
}

// The JSON soundFlags array walks this list rather than the bits of q.soundFlags, so set flags
// always appear in this order, and a set bit not listed here is never reported.
constexpr uint8_t kFlagBits[] = {quality::kSameTones, quality::kHardToSay, quality::kRepeatedSyllable,
                                 quality::kEchoesSurname};

// Neutral breaks out to the trailing return, as does any value the switch does not list, so both
// print 中.
std::string_view leanText(quality::Lean l) {
  switch (l) {
    case quality::Lean::Boy: return "男";
    case quality::Lean::Girl: return "女";
    case quality::Lean::Neutral: break;
  }
  return "中";
}

// Rare breaks out to the trailing return, as does any unlisted value, so both print 生僻.
std::string_view recognitionText(quality::Recognition r) {
  switch (r) {
    case quality::Recognition::Common: return "常见";
    case quality::Recognition::Uncommon: return "少见";
    case quality::Recognition::Rare: break;
  }
  return "生僻";
}

// Levels 1 to 3 index the table directly; 0 and anything from 4 up both read 表外. For example,
// level 7 fails the bound check and prints 表外.
std::string levelText(uint8_t level) {
  static const char* const kText[] = {"表外", "一级", "二级", "三级"};
  return level < 4 ? kText[level] : "表外";
}

// The characters a homophone run covers, e.g. "杜子腾".
std::string runText(const quality::NameQuality& q, const quality::Homophone& h) {
  std::string s;
  // The run is h.length consecutive entries of q.chars starting at h.start; q.chars holds the
  // whole name, surname included, so a run can start inside the surname.
  for (size_t k = 0; k < h.length; ++k) s += text::encode(q.chars[h.start + k]);
  return s;
}

}  // namespace

// Registers the quality command. Its handler is called once for each name that RunBatch supplies,
// from the arguments or from standard input when the argument is "-".
void register_quality(Registry& r) {
  Help qualityHelp{
      .usage = {"全名…", "-"},
      .description = "评判 2 至 4 个字的全名：名中各字的认知度、是否适合起名与孩子的性别、异体字、声调与音节上的毛病\n"
                     "（三字同调、声母或韵母重复、叠音、与姓同音）、名字是或谐音的不宜词语、各字的字义与寓意；\n"
                     "最后给出“好”“可”或“慎用”及理由。给出几个名字时逐个作答；“-”表示从标准输入每行读一个。\n",
      .options = {
          {"--surname", "姓", "姓氏；默认取名字开头的复姓或第一个字"},
          {"--gender", "男|女", "孩子的性别：偏向另一性别的字会减分"},
      },
      .examples = {"navrelo quality 杜子腾",
                    "navrelo quality 张子涵 李思远 --gender 女 --json",
                    "navrelo quality - < names.txt",},
      .exits = "几个名字中有任何一个失败时退出码为 1，每个名字的结果都会给出。",
  };
  r.add({"quality", "名字读起来怎样：常用字、声调、谐音与字义", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           // Each name is judged on its own: an early return through ctx.fail ends only that name.
           // The help text says the exit code is 1 when any name fails.
           return RunBatch(ctx, args, [&](const std::string& given) -> int {
             // fullNameArg splits the argument into a name and a surname, taking --surname when it
             // is given. Any problem comes back as non-empty text.
             const auto [name, surname, problem] = names_cli::fullNameArg(args, given);
             if (!problem.empty()) return ctx.fail(kBadInput, "navrelo quality: " + problem);
             const std::string gender = args.valueOr("--gender", "");
             // Gender is checked only when --gender is present. Without the option it stays empty
             // and is passed on that way to SexFromText and to the JSON output.
             if (args.value("--gender"))
               if (const std::string why = GenderOptionProblem(gender); !why.empty())
                 return ctx.fail(kBadInput, "navrelo quality: " + why);
             const numerology::FullName full(name, surname);
             const quality::NameQuality q = quality::AssessName(full, quality::SexFromText(gender));
             // A name that passed the argument checks can still be rejected by AssessName; q.valid
             // false is reported as bad input that quotes the name.
             if (!q.valid) return ctx.fail(kBadInput, "navrelo quality: 无法评判“" + name + "”");
             const std::vector<std::string> reasons = quality::ReasonsOf(q);

             if (ctx.json) {
               Json chars = Json::array(), flags = Json::array(), homs = Json::array(), why = Json::array();
               // Covers all q.size characters, surname included. Entries below surnameLength get
               // empty lean and recognition and given false; only given-name characters carry
               // those facts.
               for (size_t i = 0; i < q.size; ++i) {
                 const std::string c = text::encode(q.chars[i]);
                 const quality::Meaning m = quality::MeaningOf(q.chars[i]);
                 chars.push(Json::object()
                                .set("char", c)
                                .set("reading", q.readings[i])
                                .set("tone", static_cast<int>(q.tones[i]))
                                .set("level", static_cast<int>(q.levels[i]))
                                .set("lean", i >= q.surnameLength ? leanText(q.facts[i].lean) : "")
                                .set("recognition", i >= q.surnameLength ? recognitionText(q.facts[i].recognition) : "")
                                .set("standardForm", q.facts[i].standard ? text::encode(q.facts[i].standard) : "")
                                .set("frequency", numerology::CharacterFrequency(c))
                                .set("given", i >= q.surnameLength)
                                .set("meaning", m.meaning)
                                .set("connotation", m.connotation));
               }
               for (uint8_t bit : kFlagBits)
                 if (q.soundFlags & bit) flags.push(flagKey(bit));
               // Only the first homophoneCount entries of q.homophones are read.
               for (size_t i = 0; i < q.homophoneCount; ++i) {
                 const auto& h = q.homophones[i];
                 homs.push(Json::object()
                               .set("run", runText(q, h))
                               .set("word", h.word)
                               .set("tonesMatch", h.tonesMatch)
                               .set("sameCharacters", h.sameCharacters)
                               .set("wordClass", quality::WordClassText(h.wordClass))
                               .set("unfortunate", h.unfortunate));
               }
               for (const auto& s : reasons) why.push(s);
               return ctx.answer(Json::object()
                             .set("name", name)
                             .set("surname", surname)
                             .set("verdict", quality::VerdictText(q.verdict))
                             .set("reasons", why)
                             .set("gender", gender)
                             .set("characters", chars)
                             .set("tonePattern", quality::TonePatternText(q))
                             .set("soundFlags", flags)
                             .set("homophones", homs));
             }
             // Plain output is label-tab-value lines: verdict first, then one line for each
             // reason.
             ctx.out << "姓名\t" << name << "\n品质\t" << quality::VerdictText(q.verdict) << "\n";
             for (const auto& s : reasons) ctx.out << "理由\t" << s << "\n";
             std::string readings;
             // Readings are joined with single spaces and no leading space, e.g. three readings
             // "a", "b", "c" become "a b c".
             for (size_t i = 0; i < q.size; ++i) readings += (i ? " " : "") + std::string(q.readings[i]);
             ctx.out << "拼音\t" << readings << "\n声调\t" << quality::ToneNamesText(q) << "（"
                     << quality::TonePatternText(q) << "）\n";
             for (size_t i = 0; i < q.homophoneCount; ++i) {
               const auto& h = q.homophones[i];
               // sameCharacters marks a run that is the word itself, labelled 词语; otherwise it
               // only sounds like the word, labelled 谐音. The word class is appended only for
               // unfortunate matches.
               ctx.out << (h.sameCharacters ? "词语\t" : "谐音\t") << runText(q, h) << " ≈ " << h.word
                       << (h.tonesMatch ? "（同调）" : "（不同调）");
               if (h.unfortunate) ctx.out << "，" << quality::WordClassText(h.wordClass);
               ctx.out << "\n";
             }
             // Meanings are listed only for given-name characters, starting at surnameLength. A
             // character whose lookup finds nothing prints 暂无释义.
             for (size_t i = q.surnameLength; i < q.size; ++i) {
               const quality::Meaning m = quality::MeaningOf(q.chars[i]);
               ctx.out << text::encode(q.chars[i]) << "\t" << levelText(q.levels[i]) << "·"
                       << recognitionText(q.facts[i].recognition) << "·" << leanText(q.facts[i].lean) << "\t"
                       << (m.found() ? std::string(m.meaning) + "；寓意：" + std::string(m.connotation) : "暂无释义")
                       << "\n";
             }
             return kOk;
           });
         }},
        std::move(qualityHelp));
}

}  // namespace navrelo::cli
