// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "cli/names_common.h"
#include "text/json.h"

namespace navrelo::cli {

void register_report(Registry& r) {
  r.add({"report", "write the score report of a full name (mzpf.htm, mzpfjj.htm, xsqy.htm)",
         "Usage: navrelo report FULLNAME [--surname S] [--gender 男|女] [--json]\n"
         "  Writes the full report mzpf.htm, the concise report mzpfjj.htm and the surname origin\n"
         "  xsqy.htm into the data folder (GBK HTML) and prints their paths.\n"
         "  --surname S  the surname; default: a known compound surname at the start, else the\n"
         "               first character.\n"
         "  --gender     the child the name is for: the quality verdict counts characters that lean\n"
         "               to the other gender.\n"
         "  When the two characters of the given name stand next to each other in a line of a\n"
         "  carried poem, a last line 出处：… names it (JSON: \"出处\", empty without one).\n",
         {"--surname", "--gender"}, {},
         [](Context& ctx, const Args& args) {
           const auto [name, surname, problem] = names_cli::fullNameArg(args);
           if (!problem.empty()) return ctx.fail(kBadInput, problem);
           const std::string gender = args.valueOr("--gender", "");
           if (args.value("--gender") && gender != "男" && gender != "女")
             return ctx.fail(kBadInput, "--gender 只能是“男”或“女”，不能是“" + gender + "”");
           auto a = names_cli::open(ctx, "report");
           if (!a) return kFailed;
           numerology::ReportContext rc = names_cli::reportContext(*a, surname);
           rc.gender = gender;
           auto report = numerology::WriteScoreReport(rc, name);
           if (!report) return ctx.fail(kFailed, report.error());
           const numerology::ScoreReport& rep = *report;
           if (!rep.written) return ctx.fail(kFailed, "未写入评分报告");
           if (ctx.json) {
             ctx.out << text::Json::object()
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
                            .set("出处", rep.source)
                            .set("files", text::Json::array()
                                              .push(rep.full.string())
                                              .push(rep.concise.string())
                                              .push(rep.origin.string()))
                            .dump()
                     << "\n";
           } else {
             ctx.out << rep.full.string() << "\n" << rep.concise.string() << "\n" << rep.origin.string() << "\n";
             if (!rep.source.empty()) ctx.out << "出处：" << rep.source << "\n";
           }
           return kOk;
         }});
}

}  // namespace navrelo::cli
