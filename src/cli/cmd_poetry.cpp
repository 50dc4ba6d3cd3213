// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "cli/name_rows.h"
#include "cli/registry.h"
#include "generation/poems.h"
#include "text/utf8.h"

namespace navrelo::cli {

using namespace navrelo::generation;

// Registers `poetry`. The handler checks the surname, the characters and the poem option, then
// leaves the pairing, the listing and the saving to `RunPairCommand` in `PairMode::Poetry`.
void register_poetry(Registry& r) {
  Help poetryHelp{
      .usage = {"--surname 姓 --chars 文字 [--poem 诗人/诗名]"},
      .description = "文字中每个有读音的字与每个字两两组合（N×N 个名字），加上姓氏列出并存入数据库，模式记为“诗词”。\n"
                     "给出 --poem 时，在诗中某一句里相邻的两字先列出，并注明出处；数据库中没有这首诗时会被拒绝。\n"
                     "品质优先（页面上“生成时跳过品质不合格的名字”未关闭时）：只列出用字适合起名、评为“好”、\n"
                     "两字连起来有意思（诗中相邻、审定过的名字或词语）的名字，每个一次。\n",
      .options = {
          {"--surname", "姓", "姓氏（必填）"},
          {"--chars", "文字", "收集的字（必填）"},
          {"--poem", "诗人/诗名", "这些字所出自的诗，例如 李白/行路难"},
          {"--gender", "男|女", "按这个性别评判名字，默认用已保存的宝宝信息"},
          {"--no-quality", "", "列出全部组合，不跳过任何名字"},
      },
      .examples = {"navrelo poetry --surname 张 --chars 生如夏花",
                    "navrelo poetry --surname 张 --chars 长风云帆 --poem 李白/行路难 --json",},
  };
  r.add({"poetry", "用从诗词中收集的字两两组合成名字", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           // Spaces are stripped from the surname, so a surname of only spaces is refused.
           const std::string surname = text::removeSpaces(args.valueOr("--surname", ""));
           if (surname.empty()) return ctx.fail(kBadInput, "请输入姓氏");
           const std::string chars = args.valueOr("--chars", "");
           // The characters are not stripped of spaces. Only a missing or empty `--chars` is
           // refused here.
           if (chars.empty()) return ctx.fail(kBadInput, std::string(kNothingCollected));
           const std::string poem = args.valueOr("--poem", "");
           // `--poem` given but empty is refused. When it is absent, an empty string goes on to
           // `RunPairCommand`.
           if (args.has("--poem") && poem.empty()) return ctx.fail(kBadInput, "--poem 应写作 诗人/诗名，例如 李白/行路难");
           return RunPairCommand(ctx, args, surname, chars, PairMode::Poetry, poem);
         }},
        std::move(poetryHelp));
}

}  // namespace navrelo::cli
