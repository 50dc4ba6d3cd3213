// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo init [--repair]`: the window-less first start; prints the data folder.
#include <ostream>

#include "app/data_directory.h"
#include "cli/registry.h"
#include "db/database_file.h"
#include "text/json.h"

namespace navrelo::cli {

// The handler takes no arguments and lets `openAppData` do every first-start step, with repair
// only when `--repair` is given. It reports the result as JSON or as plain lines that end with the
// folder.
void register_init(Registry& r) {
  Help initHelp{
      .usage = {""},
      .description = "执行首次启动的各步：run.ini 重置、数据文件夹 <根目录>/vaviza/data/、缺少时写出随带的文件\n"
                     "（newdata.dll、姓氏起源.htm），并检查数据库。输出数据文件夹的位置。\n",
      .options = {
          {"--repair", "", "逐页检查数据库；已损坏时在旁边写出随带的数据库，搬入能读出的已存名字与自选，检查无误后再替换，损坏的文件保留为 newdata.dll.damaged-<时间>"},
      },
      .examples = {"navrelo init",
                    "navrelo --data-root /tmp/nv init --json",
                    "navrelo init --repair",},
  };
  r.add({"init", "准备数据文件夹与数据库（首次启动）", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           // Any positional word is bad input, because init has no arguments besides its options.
           if (!args.positional.empty()) return static_cast<int>(ctx.fail(kBadInput, "init 不需要参数"));
           app::StartOptions o;
           o.dataRoot = ctx.dataRoot;
           o.repair = args.flag("--repair");
           app::AppData a = app::openAppData(o);
           // The reset message goes to stderr, so stdout holds only the folder or the JSON answer.
           if (!a.resetMessage.empty()) ctx.err << a.resetMessage << "\n";
           // rowsLost -1: some rows could not be read, how many is not known.
           int64_t kept = 0, lost = 0;
           bool lostUnknown = false;
           // Sums every table. Kept 5 and 3 with lost 2 and 0 give rowsKept 8 and rowsLost 2. If
           // any table reports lost -1, rowsLost becomes -1 whatever the other tables report, and
           // only positive losses are ever added.
           for (const auto& t : a.kept) {
             kept += t.kept;
             lost += t.lost > 0 ? t.lost : 0;
             lostUnknown = lostUnknown || t.lost < 0;
           }
           if (lostUnknown) lost = -1;
           // The failure check comes after the summing, but the counts are only reported when
           // opening succeeded.
           if (!a.ok()) return static_cast<int>(ctx.fail(kFailed, "navrelo init: " + a.message));
           if (ctx.json) {
             text::Json doc = text::Json::object();
             // The database path is empty when no folder was chosen, instead of a bare file name.
             doc.set("folder", a.dir.folder.string())
                            .set("database", a.dir.folder.empty() ? "" : a.dir.file(db::kDatabaseFile).string())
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
             return static_cast<int>(ctx.answer(std::move(doc)));
           }
           {
             // In plain output the notice about the damaged copy comes first, so the folder is
             // always the last line for scripts that read it.
             if (!a.damagedCopy.empty())
               ctx.out << "损坏的数据库已另存为 " << a.damagedCopy.string() << "\n" << a.message << "\n";
             ctx.out << a.dir.folder.string() << "\n";
           }
           return static_cast<int>(kOk);
         }},
        std::move(initHelp));
}

}  // namespace navrelo::cli
