// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "calendar/moment_text.h"
#include "cli/names_common.h"
#include "names/export.h"
#include "names/name_lists.h"
#include "text/json.h"

namespace navrelo::cli {

void register_export(Registry& r) {
  r.add({"export", "export the stored names of a surname as a text table or CSV (GBK)",
         "Usage: navrelo export --surname S --format txt|csv --out FILE [--json]\n"
         "  Writes the names of the surname (all modes, best score first) in the eight-column list\n"
         "  layout: txt = padded table, csv = twelve fields (五格 split); GBK, CR LF, no BOM.\n",
         {"--surname", "--format", "--out"}, {},
         [](Context& ctx, const Args& args) {
           const std::string surname = text::removeSpaces(args.valueOr("--surname", ""));
           const std::string format = args.valueOr("--format", "");
           const std::string out = args.valueOr("--out", "");
           std::string problem;
           if (!args.positional.empty()) problem = "多余的参数 " + calendar::QuotedInput(args.positional[0]);
           else if (surname.empty()) problem = "请用 --surname 给出姓氏";
           else if (std::string p = profile::surnameProblem(surname); !p.empty())
             problem = "--surname " + p + "，收到：" + calendar::QuotedInput(surname);
           else if (format != "txt" && format != "csv")
             problem = "--format 只能是 txt 或 csv，收到：" + calendar::QuotedInput(format);
           else if (text::trim(out).empty()) problem = "请用 --out 给出要写入的文件";
           else if (out.size() > 4096) problem = "--out 的路径过长";
           if (!problem.empty()) return ctx.fail(kBadInput, problem);
           auto a = names_cli::open(ctx, "export");
           if (!a) return kFailed;
           // Streams: the rows are read, encoded and written one by one, whatever their number.
           const auto done = names::ExportStoredNames(
               *a->db, surname, format == "txt" ? names::ExportFormat::Text : names::ExportFormat::Csv, out);
           if (!done) return ctx.fail(kFailed, done.write.message);
           if (ctx.json)
             ctx.out << text::Json::object().set("file", out).set("rows", done.rows).dump() << "\n";
           else
             ctx.out << "导出成功　　 " << out << " (" << done.rows << ")\n";
           return kOk;
         }});
}

}  // namespace navrelo::cli
