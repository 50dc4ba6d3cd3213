// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "cli/name_rows.h"
#include "cli/registry.h"
#include "generation/poems.h"
#include "text/utf8.h"

namespace navrelo::cli {

using namespace navrelo::generation;

void register_poetry(Registry& r) {
  r.add({"poetry", "names from characters collected out of poems (every pair)",
         "Usage: navrelo poetry --surname 张 --chars TEXT [--poem 诗人/诗名] [--json]\n"
         "  Pairs every character of TEXT that has a reading with every one (N × N names, the\n"
         "  surname in front), lists and stores them with 模式 诗词. No score threshold.\n"
         "  --poem 诗人/诗名  the poem the characters were taken from, e.g. 李白/行路难 (a title\n"
         "                  not found whole is looked for as the start of the poet's titles:\n"
         "                  行路难三首一): the pairs\n"
         "                  that stand next to each other in one of its lines come first, each\n"
         "                  with its 出处 (李白《行路难》：长风破浪会有时); the other pairs follow\n"
         "                  in the usual order. A poem not in the database is refused.\n",
         {"--surname", "--chars", "--poem"}, {},
         [](Context& ctx, const Args& args) -> int {
           const std::string surname = text::removeSpaces(args.valueOr("--surname", ""));
           if (surname.empty()) return ctx.fail(kBadInput, "请输入姓氏");
           const std::string chars = args.valueOr("--chars", "");
           if (chars.empty()) return ctx.fail(kBadInput, std::string(kNothingCollected));
           const std::string poem = args.valueOr("--poem", "");
           if (args.has("--poem") && poem.empty()) return ctx.fail(kBadInput, "--poem 应写作 诗人/诗名，例如 李白/行路难");
           return RunPairCommand(ctx, surname, chars, PairMode::Poetry, poem);
         }});
}

}  // namespace navrelo::cli
