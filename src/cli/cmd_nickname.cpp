// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo nickname`: random family nicknames in one pattern, or the judgement of a typed one.
#include <charconv>
#include <ostream>

#include "app/data_directory.h"
#include "calendar/moment_text.h"
#include "cli/registry.h"
#include "cli/tools_common.h"
#include "generation/random.h"
#include "profile/baby_profile.h"
#include "text/json.h"
#include "text/utf8.h"
#include "tools/nickname.h"

namespace navrelo::cli {

namespace {

using namespace navrelo::tools;

// Turns a plain `int` code into an `ExitCode` for `ctx.fail`, so the handler can pass `kBadInput`
// or `kFailed` directly.
int fail(Context& ctx, int code, const std::string& message) { return ctx.fail(static_cast<ExitCode>(code), message); }

// A row that was not evaluated gets `null` for total instead of a number. `luck` carries the row's
// class text.
text::Json rowJson(const NicknameRow& r) {
  return text::Json::object()
      .set("number", r.index)
      .set("nickname", r.nickname)
      .set("pinyin", r.pinyin)
      .set("elements", r.elements)
      .set("strokes", r.strokes)
      .set("total", r.evaluated ? text::Json(r.total) : text::Json(nullptr))
      .set("comment", r.text)
      .set("luck", r.cls);
}

void printRow(std::ostream& out, const NicknameRow& r) {
  out << r.index << '\t' << r.nickname << '\t' << r.pinyin << '\t' << r.elements << '\t' << r.strokes << '\t'
      << r.text << '\t' << r.cls << '\n';
}

}  // namespace

void register_nickname(Registry& r) {
  Help nicknameHelp{
      .usage = {"--pattern AA|小A|A儿 [--count 数] [--seed 数]", "--custom 小名"},
      .description = "按格式随机抽取小名，像小名窗口一样按吉凶排序列出：序号、小名、读音、五行、康熙笔画、评价与吉凶\n"
                     "（小名笔画加姓氏笔画）。--custom 评判你输入的一个小名。姓氏默认取已保存的宝宝信息。\n",
      .options = {
          {"--pattern", "格式", "AA、小A 或 A儿"},
          {"--custom", "小名", "评判这个小名（一到三个字；四个字起只给读音）"},
          {"--count", "数", "抽取个数，默认 300"},
          {"--seed", "数", "随机种子"},
          {"--surname", "姓", "姓氏"},
      },
      .examples = {"navrelo nickname --pattern 小A --surname 张 --seed 7",
                    "navrelo nickname --custom 贝贝 --surname 张 --json",},
  };
  r.add({"nickname", "小名（乳名）及其笔画数理", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           // Only the listed options are accepted. `--data-root` is allowed here so it does not
           // count as unknown if it reaches this list.
           for (const auto& [name, value] : args.options)
             if (name != "--pattern" && name != "--count" && name != "--seed" && name != "--surname" &&
                 name != "--custom" && name != "--data-root")
               return fail(ctx, kBadInput, "未知选项 " + name);
           if (!args.positional.empty())
             return fail(ctx, kBadInput, "多余的参数 " + calendar::QuotedInput(args.positional[0]));
           // Comparing the two presence flags refuses both the case where both options are given
           // and the case where neither is.
           const bool custom = args.has("--custom");
           if (custom == args.has("--pattern")) return fail(ctx, kBadInput, "请给出 --pattern AA|小A|A儿 或 --custom 小名 之一");
           std::optional<NicknamePattern> pattern;
           if (!custom && !(pattern = NicknamePatternFromText(args.valueOr("--pattern", ""))))
             return fail(ctx, kBadInput, "--pattern 只能是 AA、小A 或 A儿");
           // When `--count` is absent, the run uses `kNicknamesPerRun`.
           int count = kNicknamesPerRun;
           if (auto c = args.value("--count")) {
             // Read whole: "7z", "" and an overflow are all refused.
             const auto [end, ec] = std::from_chars(c->data(), c->data() + c->size(), count);
             // Setting -1 lets the single range check below give one refusal for both malformed
             // and out-of-range counts.
             if (ec != std::errc() || end != c->data() + c->size()) count = -1;
             if (count < 1 || count > 100000) return fail(ctx, kBadInput, "--count 应为 1 到 100000 之间的整数");
           }
           if (auto seed = args.value("--seed")) {
             // Read whole: std::stoull would take "-5" as a huge number and "7z" as 7.
             const auto n = tools_cli::number<unsigned long long>(*seed, 19);
             if (!n) return fail(ctx, kBadInput, "--seed 应为非负整数，收到：" + calendar::QuotedInput(*seed));
             generation::SeedProcessRandom(*n);
           }
           // Spaces are stripped first, so a custom name made only of spaces counts as missing.
           const std::string typed = text::removeSpaces(args.valueOr("--custom", ""));
           if (custom && typed.empty()) return fail(ctx, kBadInput, "--custom 请给出要测算的小名");
           if (custom)
             if (std::string problem = CustomNicknameProblem(typed); !problem.empty())
               return fail(ctx, kBadInput, "--custom " + problem);

           // The data folder is opened only after every argument has passed its checks, so bad
           // input never touches the database.
           app::AppData data = app::openAppData(ctx.dataRoot);
           if (!data.resetMessage.empty()) ctx.err << data.resetMessage << "\n";
           if (!data.ok()) return fail(ctx, kFailed, data.message);
           std::string surname = text::removeSpaces(args.valueOr("--surname", ""));
           // An explicit `--surname` wins. Otherwise the saved profile's surname is used when the
           // profile file can be loaded.
           if (surname.empty())
             if (auto p = profile::loadProfileFile(data.dir.file(profile::kIniFile))) surname = text::removeSpaces(p->surname);
           if (surname.empty())
             return fail(ctx, kBadInput, "没有姓氏：请用 --surname 给出，或先保存宝宝信息（navrelo profile save 姓氏=张）");
           // The surname must be one or two Han characters and must also pass the same check as a
           // typed nickname. A surname that `CustomNicknameProblem` objects to is refused here.
           if (!text::isAllHan(surname) || text::length(surname) > 2 || CustomNicknameProblem(surname) != "")
             return fail(ctx, kBadInput, "姓氏“" + surname + "”应为一到两个查得到笔画的汉字");
           const NumberTexts texts = LoadNumberTexts(*data.db);
           // The surname's strokes are computed once and passed into every evaluation, both custom
           // and generated.
           const int surnameStrokes = SurnameStrokes(surname);

           if (custom) {
             NicknameRow row = EvaluateCustomNickname(typed, surnameStrokes, texts);
             if (ctx.json)
               return ctx.answer(text::Json::object()
                                     .set("surname", surname)
                                     .set("custom", typed)
                                     .set("rows", text::Json::array().push(rowJson(row))));
             else printRow(ctx.out, row);
             return kOk;
           }
           // A default `CancelToken` is passed, so nothing here stops the generation early.
           auto rows = GenerateNicknames(*pattern, count, surnameStrokes, texts, generation::ProcessRandom(), CancelToken{});
           if (ctx.json) {
             auto list = text::Json::array();
             for (const auto& row : rows) list.push(rowJson(row));
             return ctx.answer(text::Json::object()
                                   .set("surname", surname)
                                   .set("pattern", args.valueOr("--pattern", ""))
                                   .set("rows", std::move(list)));
           } else {
             ctx.out << "序号\t小名\t读音\t五行\t康熙笔画\t评价\t吉凶\n";
             for (const auto& row : rows) printRow(ctx.out, row);
           }
           return kOk;
         }},
        std::move(nicknameHelp));
}

}  // namespace navrelo::cli
