// `navrelo dict CHAR`: the dictionary page of a character from table 字典.
#include <ostream>

#include "app/data_directory.h"
#include "cli/registry.h"
#include "db/statements.h"
#include "text/json.h"
#include "text/utf8.h"

namespace navrelo::cli {

void register_dict(Registry& r) {
  r.add({"dict", "print the dictionary page of a character",
         "Usage: navrelo [--data-root DIR] dict CHAR [--json]\n"
         "  Prints \"<html>\" + jijie + CR LF + xiangjie + \"</html>\" of the character's row in\n"
         "  table 字典. Exit code 1 when the table has no such character.\n",
         {}, {},
         [](Context& ctx, const Args& args) {
           std::string ch = args.positional.empty() ? "" : text::removeSpaces(args.positional[0]);
           if (args.positional.size() != 1 || ch.empty()) {
             ctx.err << "navrelo dict: give one character\n";
             return static_cast<int>(kBadInput);
           }
           app::AppData a = app::openAppData(ctx.dataRoot);
           if (!a.resetMessage.empty()) ctx.err << a.resetMessage << "\n";
           if (!a.ok()) {
             ctx.err << "navrelo dict: " << a.message << "\n";
             return static_cast<int>(kFailed);
           }
           auto row = db::dictRow(*a.db, ch);
           std::string page = db::dictPage(*a.db, ch);
           if (ctx.json) {
             auto j = text::Json::object().set("char", ch).set("found", !page.empty());
             if (row)
               j.set("py", row->py).set("wubi", row->wubi).set("bushou", row->bushou).set("bihua", row->bihua)
                   .set("pinyin", row->pinyin);
             j.set("page", page);
             ctx.out << j.dump() << "\n";
           } else if (!page.empty()) {
             ctx.out << page << "\n";
           }
           if (page.empty()) {
             if (!ctx.json) ctx.err << "navrelo dict: 字典中没有“" << ch << "”\n";
             return static_cast<int>(kFailed);
           }
           return static_cast<int>(kOk);
         }});
}

}  // namespace navrelo::cli
