// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "cli/names_common.h"
#include "cli/gender_option.h"
#include "text/json.h"

namespace navrelo::cli {

// Registers the report command. For each name it writes three HTML reports through
// WriteScoreReport and prints their paths or a JSON summary.
void register_report(Registry& r) {
  Help reportHelp{
      .usage = {"全名…", "-"},
      .description = "在数据文件夹中写出详细报告 mzpf.htm、简要报告 mzpfjj.htm 和姓氏起源 xsqy.htm（GBK 编码的 HTML），\n"
                     "并输出它们的路径。名中两字在随带的某句诗中相邻时，最后一行“出处：…”给出这句诗。给出几个名字\n"
                     "时，每个名字的报告写到 <数据文件夹>/评分报告/<名字>/，互不覆盖。\n",
      .options = {
          {"--surname", "姓", "姓氏；默认取名字开头的复姓或第一个字"},
          {"--gender", "男|女", "孩子的性别，用于品质评判"},
      },
      .examples = {"navrelo report 张子涵",
                    "navrelo report 张子涵 张梓萱 --json",
                    "navrelo report - < names.txt",},
      .exits = "几个名字中有任何一个失败时退出码为 1，每个名字的结果都会给出。",
  };
  r.add({"report", "写出全名的评分报告（mzpf.htm、mzpfjj.htm、xsqy.htm）", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           // Reading names from standard input ("-") counts as several even when the input has one
           // line. So `report 张子涵` writes into the data folder itself, while `report -` with one
           // line writes into 评分报告/张子涵/.
           const bool several = args.positional.size() > 1 || (args.positional.size() == 1 && args.positional[0] == "-");
           return RunBatch(ctx, args, [&](const std::string& given) -> int {
             const auto [name, surname, problem] = names_cli::fullNameArg(args, given);
             if (!problem.empty()) return ctx.fail(kBadInput, problem);
             const std::string gender = args.valueOr("--gender", "");
             if (args.value("--gender"))
               if (const std::string why = GenderOptionProblem(gender); !why.empty()) return ctx.fail(kBadInput, why);
             // The data folder is opened again for every name. When the open fails, this handler
             // returns kFailed without adding a message of its own.
             auto a = names_cli::open(ctx, "report");
             if (!a) return kFailed;
             numerology::ReportContext rc = names_cli::reportContext(*a, surname);
             rc.gender = gender;
             // Several names would overwrite one another's files: each gets its own folder.
             if (several) {
               rc.dataFolder = a->dir.folder / "评分报告" / name;
               std::error_code ec;
               // The error_code overload reports failure through ec instead of throwing. A folder
               // that already exists is not an error.
               std::filesystem::create_directories(rc.dataFolder, ec);
               if (ec) return ctx.fail(kFailed, "无法建立文件夹 " + rc.dataFolder.string() + "：" + ec.message());
             }
             auto report = numerology::WriteScoreReport(rc, name);
             // WriteScoreReport returns either a report or error text; the error text becomes the
             // failure message unchanged.
             if (!report) return ctx.fail(kFailed, report.error());
             const numerology::ScoreReport& rep = *report;
             // A report that comes back without written set still counts as a failure for this
             // name.
             if (!rep.written) return ctx.fail(kFailed, "未写入评分报告");
             if (ctx.json) {
               return ctx.answer(text::Json::object()
                              .set("name", rep.name)
                              .set("surname", surname)
                              .set("score", rep.score)
                              .set("comment", rep.comment)
                              .set("verdict", rep.qualityVerdict)
                              .set("reasons", [&] {
                                auto a = text::Json::array();
                                for (const auto& r : rep.qualityReasons) a.push(r);
                                return a;
                              }())
                              .set("source", rep.source)
                              .set("files", text::Json::object()
                                                .set("full", rep.full.string())
                                                .set("concise", rep.concise.string())
                                                .set("origin", rep.origin.string())));
             } else {
               // Plain output is the full, concise and origin paths, one per line in that order.
               // The 出处 line follows only when a poem source was found.
               ctx.out << rep.full.string() << "\n" << rep.concise.string() << "\n" << rep.origin.string() << "\n";
               if (!rep.source.empty()) ctx.out << "出处：" << rep.source << "\n";
             }
             return kOk;
           });
         }},
        std::move(reportHelp));
}

}  // namespace navrelo::cli
