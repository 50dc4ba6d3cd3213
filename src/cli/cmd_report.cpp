#include <ostream>

#include "cli/names_common.h"
#include "text/json.h"

namespace navrelo::cli {

void register_report(Registry& r) {
  r.add({"report", "write the score report of a full name (mzpf.htm, mzpfjj.htm, xsqy.htm)",
         "Usage: navrelo report FULLNAME [--surname S] [--json]\n"
         "  Writes the full report mzpf.htm, the concise report mzpfjj.htm and the surname origin\n"
         "  xsqy.htm into the data folder (GBK HTML) and prints their paths.\n"
         "  --surname S  the surname; default: a known compound surname at the start, else the\n"
         "               first character.\n"
         "  When the two characters of the given name stand next to each other in a line of a\n"
         "  carried poem, a last line 出处：… names it (JSON: \"出处\", empty without one).\n",
         {"--surname"}, {},
         [](Context& ctx, const Args& args) {
           const auto [name, surname, problem] = names_cli::fullNameArg(args);
           if (!problem.empty()) {
             ctx.err << "navrelo report: " << problem << "\n";
             return kBadInput;
           }
           auto a = names_cli::open(ctx, "report");
           if (!a) return kFailed;
           auto report = numerology::WriteScoreReport(names_cli::reportContext(*a, surname), name);
           if (!report) {
             ctx.err << "navrelo report: " << report.error() << "\n";
             return kFailed;
           }
           const numerology::ScoreReport& rep = *report;
           if (!rep.written) {
             ctx.err << "navrelo report: 未写入评分报告\n";
             return kFailed;
           }
           if (ctx.json) {
             ctx.out << text::Json::object()
                            .set("name", rep.name)
                            .set("surname", surname)
                            .set("score", rep.score)
                            .set("comment", rep.comment)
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
