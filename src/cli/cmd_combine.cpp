// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "cli/name_rows.h"
#include "cli/registry.h"
#include "text/utf8.h"

namespace navrelo::cli {

using namespace navrelo::generation;

void register_combine(Registry& r) {
  r.add({"combine", "names from characters you type (every pair)",
         "Usage: navrelo combine --surname 李 TEXT [--json]\n"
         "  Picks the characters of TEXT that have a reading (letters, digits, punctuation and\n"
         "  spaces drop out), pairs every one with every one, lists and stores the names with\n"
         "  模式 组合. No score threshold.\n",
         {"--surname"}, {},
         [](Context& ctx, const Args& args) -> int {
           const std::string surname = text::removeSpaces(args.valueOr("--surname", ""));
           if (surname.empty()) return ctx.fail(kBadInput, "请输入姓氏");
           return RunPairCommand(ctx, surname, text::join(args.positional, " "), PairMode::Combination);
         }});
}

}  // namespace navrelo::cli
