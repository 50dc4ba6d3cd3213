// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo origin SURNAME`: the surname's origin text (HTML) from table 姓氏起源.
#include <ostream>

#include "app/data_directory.h"
#include "calendar/moment_text.h"
#include "cli/registry.h"
#include "db/statements.h"
#include "text/json.h"
#include "text/utf8.h"

namespace navrelo::cli {

void register_origin(Registry& r) {
  r.add({"origin", "print the origin text of a surname",
         "Usage: navrelo [--data-root DIR] origin SURNAME [--json]\n"
         "  Prints the surname's origin (HTML) from table 姓氏起源; a surname without a row\n"
         "  prints nothing.\n",
         {}, {},
         [](Context& ctx, const Args& args) {
           std::string surname = args.positional.empty() ? "" : text::removeSpaces(args.positional[0]);
           if (args.positional.size() != 1 || surname.empty()) return static_cast<int>(ctx.fail(kBadInput, "请给出一个姓氏"));
           if (!text::isAllHan(surname) || text::length(surname) > 2)
             return static_cast<int>(ctx.fail(kBadInput, "姓氏应为一到两个汉字，收到：" + calendar::QuotedInput(surname)));
           app::AppData a = app::openAppData(ctx.dataRoot);
           if (!a.resetMessage.empty()) ctx.err << a.resetMessage << "\n";
           if (!a.ok()) return static_cast<int>(ctx.fail(kFailed, a.message));
           std::string html = db::surnameOriginText(*a.db, surname);
           if (ctx.json)
             ctx.out << text::Json::object().set("surname", surname).set("text", html).dump() << "\n";
           else if (!html.empty())
             ctx.out << html << "\n";
           return static_cast<int>(kOk);
         }});
}

}  // namespace navrelo::cli
