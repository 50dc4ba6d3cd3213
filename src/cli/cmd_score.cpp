// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "cli/names_common.h"
#include "cli/registry.h"
#include "numerology/characters.h"
#include "numerology/grids.h"
#include "text/json.h"
#include "text/utf8.h"

namespace navrelo::cli {

void register_score(Registry& r) {
  r.add({"score", "five grids, luck classes, three talents and score of a full name",
         "Usage: navrelo score FULLNAME [--surname S] [--json]\n"
         "  Scores a full name of 2 to 4 Chinese characters (surname included) from the Kangxi\n"
         "  stroke counts: 天格 人格 地格 外格 总格, the class of each among the 81 numbers, the\n"
         "  three-talent key and verdict, and the score (54-100).\n"
         "  --surname S  the surname; without it a known compound surname (欧阳, 司马, ...) at\n"
         "               the start of the name is taken, else the first character.\n",
         {"--surname"}, {},
         [](Context& ctx, const Args& args) {
           namespace nu = numerology;
           std::string all;
           for (const auto& p : args.positional) all += p;
           const std::string name = text::removeSpaces(all);
           std::string surname = text::removeSpaces(args.valueOr("--surname", ""));
           if (surname.empty()) surname = nu::GuessSurname(name);

           if (std::string problem = names_cli::nameProblem(name, surname); !problem.empty())
             return ctx.fail(kBadInput, "navrelo score: " + problem);
           const nu::FiveGrids g = nu::ComputeFiveGrids(name, surname);
           const std::string key = nu::ThreeTalentKey(g);
           const std::string verdict = nu::ThreeTalentVerdict(key);
           const int score = nu::ScoreGrids(g);
           const std::pair<const char*, int> grids[] = {
               {"天格", g.tian}, {"人格", g.ren}, {"地格", g.di}, {"外格", g.wai}, {"总格", g.zong}};

           if (ctx.json) {
             text::Json gj = text::Json::object(), cj = text::Json::object();
             for (const auto& [k, v] : grids) {
               gj.set(k, v);
               cj.set(k, nu::ClassifyNumber(v));
             }
             ctx.out << text::Json::object()
                            .set("name", name)
                            .set("surname", surname)
                            .set("grids", gj)
                            .set("classes", cj)
                            .set("sancai", key)
                            .set("verdict", verdict)
                            .set("score", score)
                            .dump()
                     << "\n";
           } else {
             ctx.out << "姓名\t" << name << "\n姓氏\t" << surname << "\n";
             for (const auto& [k, v] : grids) ctx.out << k << "\t" << v << "\t" << nu::ClassifyNumber(v) << "\n";
             ctx.out << "三才\t" << key << "\t" << verdict << "\n评分\t" << score << "\n";
           }
           return kOk;
         }});
}

}  // namespace navrelo::cli
