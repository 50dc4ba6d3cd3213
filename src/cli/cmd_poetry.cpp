#include <ostream>

#include "cli/name_rows.h"
#include "cli/registry.h"
#include "generation/poems.h"
#include "text/utf8.h"

namespace navrelo::cli {

using namespace navrelo::generation;

void register_poetry(Registry& r) {
  r.add({"poetry", "names from characters collected out of poems (every pair)",
         "Usage: navrelo poetry --surname 张 --chars TEXT [--json]\n"
         "  Pairs every character of TEXT that has a reading with every one (N × N names, the\n"
         "  surname in front), lists and stores them with 模式 诗词. No score threshold.\n",
         {"--surname", "--chars"}, {},
         [](Context& ctx, const Args& args) -> int {
           const std::string surname = text::removeSpaces(args.valueOr("--surname", ""));
           if (surname.empty()) return ctx.fail(kBadInput, "请输入姓氏");
           const std::string chars = args.valueOr("--chars", "");
           if (chars.empty()) return ctx.fail(kBadInput, std::string(kNothingCollected));
           return RunPairCommand(ctx, surname, chars, PairMode::Poetry);
         }});
}

}  // namespace navrelo::cli
