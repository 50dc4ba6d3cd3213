// SPDX-License-Identifier: GPL-3.0-or-later
#include <cctype>
#include <ostream>

#include "calendar/moment_text.h"
#include "cli/names_common.h"
#include "names/export.h"
#include "names/name_lists.h"
#include "text/json.h"

namespace navrelo::cli {

// Registers export, which checks its options, opens the names database and streams the stored
// names of one surname into a file through names::ExportStoredNames. It then reports the row count
// that call returns. The checks record at most one problem in a fixed order, so only the first
// failing check is reported.
void register_export(Registry& r) {
  Help exportHelp{
      .usage = {"--surname 姓 --format txt|csv --out 文件"},
      .description = "按评分从高到低导出该姓氏的全部名字（各模式），列同名字列表：txt 为对齐的文本表，csv 有十二列\n"
                     "（五格拆开）。默认 GBK 编码、CR LF 换行、无 BOM；--encoding utf-8 写带 BOM 的 UTF-8，\n"
                     "电子表格可直接打开。文件要么完整写出，要么不写。\n",
      .options = {
          {"--surname", "姓", "姓氏（必填）"},
          {"--format", "txt|csv", "文件格式（必填）"},
          {"--out", "文件", "要写入的文件（必填）"},
          {"--encoding", "gbk|utf-8", "文件编码，默认 gbk"},
      },
      .examples = {"navrelo export --surname 张 --format csv --out names.csv",
                    "navrelo export --surname 张 --format csv --encoding utf-8 --out names.csv",
                    "navrelo export --surname 李 --format txt --out 李.txt --json",},
  };
  r.add({"export", "把某个姓氏已存的名字导出为文本表或 CSV", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           const std::string surname = text::removeSpaces(args.valueOr("--surname", ""));
           const std::string format = args.valueOr("--format", "");
           std::string encoding = args.valueOr("--encoding", "gbk");
           // The encoding is lowercased and utf8 is accepted as utf-8, so UTF8, Utf-8 and utf-8
           // all select UTF-8 with a BOM.
           for (char& c : encoding) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
           if (encoding == "utf8") encoding = "utf-8";
           const std::string out = args.valueOr("--out", "");
           std::string problem;
           // Checks run in this order: extra words, missing surname, surnameProblem, format,
           // encoding, empty output path, then a path longer than 4096 bytes.
           if (!args.positional.empty()) problem = "多余的参数 " + calendar::QuotedInput(args.positional[0]);
           else if (surname.empty()) problem = "请用 --surname 给出姓氏";
           else if (std::string p = profile::surnameProblem(surname); !p.empty())
             problem = "--surname " + p + "，收到：" + calendar::QuotedInput(surname);
           else if (format != "txt" && format != "csv")
             problem = "--format 只能是 txt 或 csv，收到：" + calendar::QuotedInput(format);
           else if (encoding != "gbk" && encoding != "utf-8")
             problem = "--encoding 只能是 gbk 或 utf-8，收到：" + calendar::QuotedInput(encoding);
           else if (text::trim(out).empty()) problem = "请用 --out 给出要写入的文件";
           else if (out.size() > 4096) problem = "--out 的路径过长";
           if (!problem.empty()) return ctx.fail(kBadInput, problem);
           auto a = names_cli::open(ctx, "export");
           // open takes ctx and the command name; an empty result makes the command exit with
           // kFailed.
           if (!a) return kFailed;
           // Streams: the rows are read, encoded and written one by one, whatever their number.
           const auto done = names::ExportStoredNames(
               *a->db, surname, format == "txt" ? names::ExportFormat::Text : names::ExportFormat::Csv, out, {}, {},
               encoding == "gbk" ? names::ExportEncoding::Gbk : names::ExportEncoding::Utf8WithBom);
           // done holds either the row count or a failure that is passed straight to ctx.fail.
           if (!done) return ctx.fail(done.failure());
           // JSON echoes the normalised encoding. Plain output shows the file and the row count in
           // parentheses, for example names.csv (128).
           if (ctx.json)
             return ctx.answer(text::Json::object().set("file", out).set("format", format).set("encoding", encoding).set("rowCount", *done));
           else
             ctx.out << "导出成功　　 " << out << " (" << *done << ")\n";
           return kOk;
         }},
        std::move(exportHelp));
}

}  // namespace navrelo::cli
