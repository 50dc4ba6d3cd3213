// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "cli/name_rows.h"
#include "cli/registry.h"
#include "text/utf8.h"

namespace navrelo::cli {

using namespace navrelo::generation;

// Registers combine, which requires a surname and passes the positional words, joined by spaces,
// to RunPairCommand in combination mode. Pairing, judging and storing the names all happen inside
// that call.
void register_combine(Registry& r) {
  Help combineHelp{
      .usage = {"--surname 姓 文字"},
      .description = "取文字中有读音的汉字（字母、数字、标点和空格不计），两两组合加上姓氏，列出并存入数据库，\n"
                     "模式记为“组合”。不设分数门槛。品质优先（页面上“生成时跳过品质不合格的名字”未关闭时）：\n"
                     "只列出评为“好”的名字，每个一次，审定过的名字在前。\n",
      .options = {
          {"--surname", "姓", "姓氏（必填）"},
          {"--gender", "男|女", "按这个性别评判名字，默认用已保存的宝宝信息"},
          {"--no-quality", "", "列出全部组合，不跳过任何名字"},
      },
      .examples = {"navrelo combine --surname 李 子涵",
                    "navrelo combine --surname 欧阳 思远明 --json",},
  };
  r.add({"combine", "用你输入的字两两组合成名字", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           // Spaces are removed from the surname first, so a surname made only of spaces counts as
           // missing.
           const std::string surname = text::removeSpaces(args.valueOr("--surname", ""));
           if (surname.empty()) return ctx.fail(kBadInput, "请输入姓氏");
           return RunPairCommand(ctx, args, surname, text::join(args.positional, " "), PairMode::Combination);
         }},
        std::move(combineHelp));
}

}  // namespace navrelo::cli
