// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo dict CHAR`: the dictionary page of a character from table 字典.
#include <ostream>

#include "app/data_directory.h"
#include "calendar/moment_text.h"
#include "cli/registry.h"
#include "db/statements.h"
#include "text/html_text.h"
#include "text/json.h"
#include "text/utf8.h"

namespace navrelo::cli {

// Registers dict, which accepts exactly one Han character. It opens the application data under
// ctx.dataRoot and reads both the character's dictionary row and its HTML page. A missing page
// answers notFound. Otherwise plain mode prints the page converted to text, --html prints the raw
// page, and --json returns the lines of either, plus the row fields when a row exists.
void register_dict(Registry& r) {
  Help dictHelp{
      .usage = {"汉字"},
      .description = "从数据库的字典表读出该字的简解与详解，默认输出纯文本；字典中没有的字会被拒绝（notFound）。\n",
      .options = {
          {"--html", "", "输出原始 HTML 页面"},
      },
      .examples = {"navrelo dict 张",
                    "navrelo dict 涵 --html",
                    "navrelo dict 子 --json",},
  };
  r.add({"dict", "查看一个字的字典页", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           std::string ch = args.positional.empty() ? "" : text::removeSpaces(args.positional[0]);
           // Exactly one positional word is required; spaces inside it are removed before it is
           // checked.
           if (args.positional.size() != 1 || ch.empty())
             return static_cast<int>(ctx.fail(kBadInput, "请给出一个汉字"));
           if (text::length(ch) != 1 || !text::isAllHan(ch))
             return static_cast<int>(ctx.fail(kBadInput, "请给出一个汉字，收到：" + calendar::QuotedInput(ch)));
           app::AppData a = app::openAppData(ctx.dataRoot);
           // The reset message is written before the open result is checked, so it appears even
           // when opening then fails.
           if (!a.resetMessage.empty()) ctx.err << a.resetMessage << "\n";
           if (!a.ok()) return static_cast<int>(ctx.fail(kFailed, a.message));
           auto row = db::dictRow(*a.db, ch);
           std::string page = db::dictPage(*a.db, ch);
           // Only the page decides notFound; the row is optional and adds fields to the JSON when
           // present.
           if (page.empty()) return static_cast<int>(ctx.notFound("字典中没有“" + ch + "”"));
           if (ctx.json) {
             auto j = text::Json::object().set("char", ch);
             if (row)
               j.set("plainReading", row->py).set("wubi", row->wubi).set("radical", row->bushou)
                   .set("strokes", row->bihua).set("reading", row->pinyin);
             j.set(args.flag("--html") ? "html" : "lines", TextLines(args.flag("--html") ? page : text::HtmlToText(page)));
             return static_cast<int>(ctx.answer(std::move(j)));
           } else if (args.flag("--html")) {
             ctx.out << page << "\n";
           } else {
             ctx.out << text::HtmlToText(page);
           }
           return static_cast<int>(kOk);
         }},
        std::move(dictHelp));
}

}  // namespace navrelo::cli
