#include <ostream>

#include "cli/name_rows.h"
#include "cli/registry.h"
#include "text/utf8.h"

namespace navrelo::cli {

using namespace navrelo::generation;

void register_combine(Registry& r) {
  r.add({"combine", "names from characters you type (every pair)",
         "Usage: navrelo combine --surname 李 TEXT [--gender 男|女] [--no-quality] [--json]\n"
         "  Picks the characters of TEXT that have a reading (letters, digits, punctuation and\n"
         "  spaces drop out), pairs every one with every one, lists and stores the names with\n"
         "  模式 组合. No score threshold. With quality on (as the profile page keeps it) names\n"
         "  judged 慎用 for the child (--gender, else the saved profile's) are skipped;\n"
         "  --no-quality keeps every pair.\n",
         {"--surname", "--gender"}, {"--no-quality"},
         [](Context& ctx, const Args& args) -> int {
           const std::string surname = text::removeSpaces(args.valueOr("--surname", ""));
           if (surname.empty()) return ctx.fail(kBadInput, "请输入姓氏");
           return RunPairCommand(ctx, args, surname, text::join(args.positional, " "), PairMode::Combination);
         }});
}

}  // namespace navrelo::cli
