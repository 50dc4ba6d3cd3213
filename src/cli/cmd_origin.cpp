// SPDX-License-Identifier: GPL-3.0-or-later
// `navrelo origin SURNAME`: the surname's origin text (HTML) from table 姓氏起源.
#include <ostream>

#include "app/data_directory.h"
#include "calendar/moment_text.h"
#include "cli/registry.h"
#include "db/statements.h"
#include "text/html_text.h"
#include "text/json.h"
#include "text/utf8.h"

namespace navrelo::cli {

// Registers `origin`. The handler reads one surname's stored text and prints it as HTML, as plain
// text or in JSON.
void register_origin(Registry& r) {
  Help originHelp{
      .usage = {"姓"},
      .description = "从姓氏起源表读出该姓的起源，默认输出纯文本；表中没有该姓时什么也不输出（JSON 中 found 为 false）。\n",
      .options = {
          {"--html", "", "输出表中存的 HTML"},
      },
      .examples = {"navrelo origin 李",
                    "navrelo origin 欧阳 --html",
                    "navrelo origin 张 --json",},
  };
  r.add({"origin", "姓氏的起源", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           // With no positional the surname is empty. A missing surname, extra words and a name of
           // only spaces all get the same refusal.
           std::string surname = args.positional.empty() ? "" : text::removeSpaces(args.positional[0]);
           if (args.positional.size() != 1 || surname.empty()) return static_cast<int>(ctx.fail(kBadInput, "请给出一个姓氏"));
           // One or two Han characters are allowed, so compound surnames such as 欧阳 pass.
           if (!text::isAllHan(surname) || text::length(surname) > 2)
             return static_cast<int>(ctx.fail(kBadInput, "姓氏应为一到两个汉字，收到：" + calendar::QuotedInput(surname)));
           app::AppData a = app::openAppData(ctx.dataRoot);
           if (!a.resetMessage.empty()) ctx.err << a.resetMessage << "\n";
           if (!a.ok()) return static_cast<int>(ctx.fail(kFailed, a.message));
           // An empty string from the table means the surname has no entry.
           std::string html = db::surnameOriginText(*a.db, surname);
           const bool asHtml = args.flag("--html");
           // The JSON key depends on `--html`: "html" holds the stored lines, and "lines" holds
           // the text converted from HTML. `found` is false when nothing was stored.
           if (ctx.json)
             return static_cast<int>(ctx.answer(text::Json::object()
                                                    .set("surname", surname)
                                                    .set("found", !html.empty())
                                                    .set(asHtml ? "html" : "lines",
                                                         TextLines(asHtml ? html : text::HtmlToText(html)))));
           // In plain output a missing surname prints nothing and still exits OK.
           if (html.empty()) return static_cast<int>(kOk);
           if (asHtml) ctx.out << html << "\n";
           else ctx.out << text::HtmlToText(html);
           return static_cast<int>(kOk);
         }},
        std::move(originHelp));
}

}  // namespace navrelo::cli
