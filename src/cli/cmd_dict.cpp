// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo dict CHAR`: the dictionary page of a character from table 字典.
#include <ostream>

#include "app/data_directory.h"
#include "calendar/moment_text.h"
#include "cli/registry.h"
#include "db/statements.h"
#include "text/json.h"
#include "text/utf8.h"

namespace navrelo::cli {

void register_dict(Registry& r) {
  r.add({"dict", "print the dictionary page of a character",
         "Usage: navrelo [--data-root DIR] dict CHAR [--json]\n"
         "  Prints \"<html>\" + jijie + CR LF + xiangjie + \"</html>\" of the character's row in\n"
         "  table 字典. A character the table lacks is refused (exit 2, code notFound).\n",
         {}, {},
         [](Context& ctx, const Args& args) {
           std::string ch = args.positional.empty() ? "" : text::removeSpaces(args.positional[0]);
           if (args.positional.size() != 1 || ch.empty())
             return static_cast<int>(ctx.fail(kBadInput, "请给出一个汉字"));
           if (text::length(ch) != 1 || !text::isAllHan(ch))
             return static_cast<int>(ctx.fail(kBadInput, "请给出一个汉字，收到：" + calendar::QuotedInput(ch)));
           app::AppData a = app::openAppData(ctx.dataRoot);
           if (!a.resetMessage.empty()) ctx.err << a.resetMessage << "\n";
           if (!a.ok()) return static_cast<int>(ctx.fail(kFailed, a.message));
           auto row = db::dictRow(*a.db, ch);
           std::string page = db::dictPage(*a.db, ch);
           if (page.empty()) return static_cast<int>(ctx.notFound("字典中没有“" + ch + "”"));
           if (ctx.json) {
             auto j = text::Json::object().set("ok", true).set("char", ch).set("found", true);
             if (row)
               j.set("py", row->py).set("wubi", row->wubi).set("bushou", row->bushou).set("bihua", row->bihua)
                   .set("pinyin", row->pinyin);
             j.set("page", page);
             ctx.out << j.dump() << "\n";
           } else if (!page.empty()) {
             ctx.out << page << "\n";
           }
           return static_cast<int>(kOk);
         }});
}

}  // namespace navrelo::cli
