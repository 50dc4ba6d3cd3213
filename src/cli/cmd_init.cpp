// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo init [--repair]`: the window-less first start; prints the data folder.
#include <ostream>

#include "app/data_directory.h"
#include "cli/registry.h"
#include "text/json.h"

namespace navrelo::cli {

void register_init(Registry& r) {
  r.add({"init", "prepare the data folder and the database (first start)",
         "Usage: navrelo [--data-root DIR] init [--repair] [--json]\n"
         "  Runs the first-start steps: the run.ini reset, the data folder <root>/vaviza/data/,\n"
         "  the carried files (newdata.dll, 姓氏起源.htm) when missing, and a check of the\n"
         "  database. Prints the data folder.\n"
         "  --repair  checks every page; for a damaged newdata.dll the carried copy is written\n"
         "            beside it, the readable rows of the stored names and favourites are\n"
         "            copied into it and checked, and only then it takes the damaged file's\n"
         "            place; the damaged file is kept as newdata.dll.damaged-<time>. Other\n"
         "            programs using the database make it wait, then refuse.\n",
         {}, {"--repair"},
         [](Context& ctx, const Args& args) {
           if (!args.positional.empty()) return static_cast<int>(ctx.fail(kBadInput, "init 不需要参数"));
           app::StartOptions o;
           o.dataRoot = ctx.dataRoot;
           o.repair = args.flag("--repair");
           app::AppData a = app::openAppData(o);
           if (!a.resetMessage.empty()) ctx.err << a.resetMessage << "\n";
           // rowsLost -1: some rows could not be read, how many is not known.
           int64_t kept = 0, lost = 0;
           bool lostUnknown = false;
           for (const auto& t : a.kept) {
             kept += t.kept;
             lost += t.lost > 0 ? t.lost : 0;
             lostUnknown = lostUnknown || t.lost < 0;
           }
           if (lostUnknown) lost = -1;
           if (ctx.json) {
             text::Json doc = text::Json::object();
             doc.set("ok", a.ok())
                            .set("folder", a.dir.folder.string())
                            .set("database", a.dir.folder.empty() ? "" : a.dir.file("newdata.dll").string())
                            .set("fallback", a.dir.onFallback)
                            .set("reset", a.resetDone)
                            .set("databaseWritten", a.databaseWritten)
                            .set("damaged", a.damaged)
                            .set("damagedCopy", a.damagedCopy.string())
                            .set("rowsKept", kept)
                            .set("rowsLost", lost)
                            .set("pagesChecked", a.pagesChecked)
                            .set("notice", a.notice)
                            .set("message", a.message);
             if (!a.ok()) doc.set("error", a.message).set("code", FailureCode(FailureKind::Environment));
             ctx.out << doc.dump()
                     << "\n";
           }
           if (!a.ok()) {
             ctx.err << "navrelo init: " << a.message << "\n";
             return static_cast<int>(kFailed);
           }
           if (!ctx.json) {
             if (!a.damagedCopy.empty())
               ctx.out << "损坏的数据库已另存为 " << a.damagedCopy.string() << "\n" << a.message << "\n";
             ctx.out << a.dir.folder.string() << "\n";
           }
           return static_cast<int>(kOk);
         }});
}

}  // namespace navrelo::cli
