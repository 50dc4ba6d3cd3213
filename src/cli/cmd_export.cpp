#include <ostream>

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
           if (surname.empty()) problem = "give --surname";
           else if (format != "txt" && format != "csv") problem = "--format takes txt or csv";
           else if (out.empty()) problem = "give --out FILE";
           if (!problem.empty()) {
             ctx.err << "navrelo export: " << problem << "\n";
             return kBadInput;
           }
           auto a = names_cli::open(ctx, "export");
           if (!a) return kFailed;
           // Streams: the rows are read, encoded and written one by one, whatever their number.
           const auto done = names::ExportStoredNames(
               *a->db, surname, format == "txt" ? names::ExportFormat::Text : names::ExportFormat::Csv, out);
           if (!done) {
             ctx.err << "navrelo export: " << done.write.message << "\n";
             return kFailed;
           }
           if (ctx.json)
             ctx.out << text::Json::object().set("file", out).set("rows", done.rows).dump() << "\n";
           else
             ctx.out << "导出成功　　 " << out << " (" << done.rows << ")\n";
           return kOk;
         }});
}

}  // namespace navrelo::cli
