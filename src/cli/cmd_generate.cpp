// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <ostream>

#include "app/data_directory.h"
#include "cli/name_rows.h"
#include "cli/gender_option.h"
#include "cli/registry.h"
#include "cli/tools_common.h"
#include "generation/element_demand.h"
#include "generation/run.h"
#include "generation/storage.h"
#include "profile/baby_profile.h"
#include "profile/generation_quality.h"
#include "profile/validation.h"
#include "text/utf8.h"

namespace navrelo::cli {

namespace {

using namespace navrelo::generation;

// Every option error below returns kBadInput with its message.
int Bad(Context& ctx, const std::string& message) { return ctx.fail(kBadInput, message); }

}  // namespace

// Starts from the saved profile, applies each option over it, and runs the profile's save checks.
// It then generates names, storing them through the NameWriter and printing them as rows or one
// JSON answer.
void register_generate(Registry& r) {
  Help generateHelp{
      .usage = {"[条件…]"},
      .description = "以已保存的宝宝信息（navrelo profile save …）为底，选项覆盖其中各项，再像“保存设置”一样检查。\n"
                     "经典模式尝试 5000 次，高分与明星模式各 2000 次；选中的名字列出并存入数据库（同名只存一次）。\n"
                     "品质优先（页面上“生成时跳过品质不合格的名字”未关闭时）：两字的名从审定过的名字中整个抽取，\n"
                     "单个的字只抽适合起名与性别的字；跳过评为“慎用”或未通过三项检查的名字，每个名字只列一次，\n"
                     "先“好”后“可”，同级按评分。\n",
      .options = {
          {"--surname", "姓", "姓氏（新的姓氏会把五行选择重置为它自己的）"},
          {"--gender", "男|女", "性别"},
          {"--length", "二字|三字|四字", "全名字数"},
          {"--mode", "经典|高分|明星", "生成模式，默认经典"},
          {"--fixed", "位置:字|none", "固定某位置（2、3 或 4）的字，例如 3:玉；none 取消"},
          {"--elements", "五行", "名字须含的五行，例如 金水"},
          {"--attempts", "次数", "尝试次数"},
          {"--seed", "数", "随机种子，可重复同样的抽取"},
          {"--no-quality", "", "普通生成：用全部字，不跳过任何名字，按抽取顺序"},
          {"--common-only", "", "只用常用字的规范字形"},
          {"--tones-ok", "", "跳过声调或音节有毛病的名字"},
          {"--no-homophones", "", "跳过是或谐音不宜词语的名字"},
      },
      .examples = {"navrelo generate --surname 张 --gender 男 --length 三字 --mode 经典",
                    "navrelo generate --surname 欧阳 --length 四字 --fixed 3:玉 --elements 水 --seed 7",
                    "navrelo generate --mode 高分 --attempts 500 --json",},
  };
  r.add({"generate", "按经典、高分或明星模式生成名字", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           // The saved profile is the base, as on the desktop; options override its fields.
           app::AppData data = app::openAppData(ctx.dataRoot);
           // A reset message goes to the error stream even when the data opened fine.
           if (!data.resetMessage.empty()) ctx.err << data.resetMessage << "\n";
           if (!data.ok()) return ctx.fail(kFailed, data.message);
           // A profile file that exists but has a problem ends the run with kFailed. A missing one
           // becomes a default BabyProfile below.
           if (std::string why = profile::profileFileProblem(data.dir.file(profile::kIniFile)); !why.empty())
             return ctx.fail(kFailed, "navrelo generate: " + why);
           profile::BabyProfile p =
               profile::loadProfileFile(data.dir.file(profile::kIniFile)).value_or(profile::BabyProfile{});
           // The boxes start from the saved elements. Only the locks come from the saved surname's
           // rule.
           profile::ElementBoxes boxes;
           boxes.checked = p.elements;
           if (auto rule = profile::applySurnameRule(p.surname, profile::characterElements()))
             boxes.locked = rule->boxes.locked;
           if (auto surname = args.value("--surname")) {
             // A new surname resets the boxes to its own elements, as typing it on the page does.
             p.surname = *surname;
             // Clearing first means a surname without a rule ends with no boxes ticked and none
             // locked.
             boxes = {};
             if (auto rule = profile::applySurnameRule(p.surname, profile::characterElements())) boxes = rule->boxes;
           }
           if (auto gender = args.value("--gender")) {
             if (const std::string why = GenderOptionProblem(*gender); !why.empty()) return Bad(ctx, why);
             p.gender = *gender;
           }
           if (auto length = args.value("--length")) {
             if (!NameLengthFromText(*length)) return Bad(ctx, "--length 只能是“二字”“三字”或“四字”，不能是“" + *length + "”");
             p.nameLength = *length;
           }
           // With no --mode the run is 经典. The refusal quotes the given text.
           auto mode = ModeFromText(args.valueOr("--mode", "经典"));
           if (!mode) return Bad(ctx, "--mode 只能是“经典”“高分”或“明星”，不能是“" + args.valueOr("--mode", "") + "”");
           // "none" turns the fixed character off. Otherwise the first byte must be 2 to 4 and the
           // colon must sit right after it, so "3:玉" sets position "3" and character "玉".
           if (auto fixed = args.value("--fixed")) {
             auto colon = fixed->find(':');
             if (*fixed == "none") {
               p.customChar = false;
             } else if (colon != 1 || (*fixed)[0] < '2' || (*fixed)[0] > '4') {
               return Bad(ctx, "--fixed 应写作“位置:汉字”（位置为 2、3 或 4）或 none，不能是“" + *fixed + "”");
             } else {
               p.customChar = true;
               p.fixedPosition = fixed->substr(0, 1);
               p.fixedChar = fixed->substr(colon + 1);
             }
           }
           // Given elements only add ticks to the boxes and never clear one. Each character must
           // be an element.
           for (const auto& ch : text::splitChars(text::removeSpaces(args.valueOr("--elements", "")))) {
             const int i = profile::elementIndex(ch);
             if (i < 0) return Bad(ctx, "--elements 只能由“金木水火土”组成，“" + ch + "”不是五行");
             boxes.checked[static_cast<size_t>(i)] = true;
           }
           // planned stays 0 unless --attempts is given, and is passed as is to RunGeneration.
           int planned = 0;
           if (auto a = args.value("--attempts")) {
             // The whole text must be the number: "5x" or "-3" is refused, not read as 5 or a wrap.
             auto n = tools_cli::number(*a, 9);
             // Up to nine digits, and zero is refused.
             if (!n || *n == 0) return Bad(ctx, "--attempts 应为正整数，不能是“" + *a + "”");
             planned = *n;
           }
           if (auto seed = args.value("--seed")) {
             // Up to nineteen digits, read as unsigned long long, seeds the process random source
             // so that draws repeat.
             auto n = tools_cli::number<unsigned long long>(*seed, 19);
             if (!n) return Bad(ctx, "--seed 应为非负整数，不能是“" + *seed + "”");
             SeedProcessRandom(*n);
           }
           // The checks of the profile's save, in its order and with its messages.
           profile::SaveCheck check = profile::checkProfileFields(p);
           // The element count is checked only after the field checks pass, matching the save's
           // order of messages.
           if (check.ok) check = profile::checkElementCount(p, boxes);
           if (!check.ok) return Bad(ctx, check.message);
           // The checked boxes are written back to the profile before settings are built from it.
           p.elements = boxes.checked;
           GenerationSettings s = SettingsFromProfile(p);
           // Quality as the profile page keeps it (on in a new folder); --no-quality is the plain run.
           const profile::GenerationQuality gq =
               args.flag("--no-quality") ? profile::GenerationQuality{false, {}}
                                         : profile::loadGenerationQuality(data.dir.file(profile::kProgramSettingsFile));
           // The three flags are OR'd onto the saved quality, so they can add a check but never
           // remove one.
           s.quality = gq.effective();
           s.quality.commonOnly |= args.flag("--common-only");
           s.quality.tonesOk |= args.flag("--tones-ok");
           s.quality.noHomophones |= args.flag("--no-homophones");
           // --no-quality makes skipFailing false, which selects the plain streaming run below.
           s.skipCaution = gq.skipFailing;
           if (std::string why = ImpossibleElementDemand(s); !why.empty()) return Bad(ctx, why);

           NameWriter writer(*data.db);
           text::Json rows = text::Json::array();
           // The text header goes out before any row, even when no row follows.
           if (!ctx.json) PrintRowHeader(ctx.out);
           auto emit = [&](const GeneratedRow& row) {
             if (ctx.json) rows.push(RowJson(row));
             else PrintRow(ctx.out, row);
           };
           // Good names first needs the whole list; the plain run prints rows as they come.
           std::vector<GeneratedRow> kept;
           // With skipCaution, rows are held in kept for ordering; otherwise each is emitted the
           // moment it is drawn.
           RunReport report = RunGeneration(s, *mode, planned, CancelToken{},
                                            [&](const GeneratedRow& row) {
                                              if (s.skipCaution) kept.push_back(row);
                                              else emit(row);
                                            },
                                            &writer);
           // Kept rows are ordered good before acceptable for the profile's sex, then emitted.
           if (s.skipCaution) {
             OrderGoodFirst(kept, domain::sexOf(s.boy));
             for (const GeneratedRow& row : kept) emit(row);
           }
           // JSON returns one answer with the mode word, the report and all rows. Text ends with
           // the run summary.
           if (ctx.json) return ctx.answer(RunJson(InfoOf(*mode).word, report, std::move(rows)));
           else PrintRunSummary(ctx.out, report);
           return kOk;
         }},
        std::move(generateHelp));
}

}  // namespace navrelo::cli
