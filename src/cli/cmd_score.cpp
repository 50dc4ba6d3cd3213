// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "cli/names_common.h"
#include "cli/registry.h"
#include "numerology/characters.h"
#include "numerology/grids.h"
#include "text/json.h"
#include "text/utf8.h"

namespace navrelo::cli {

// Registers the score command, which computes the five grids of each full name and prints their
// classes, the three-talent key and verdict, and a score.
void register_score(Registry& r) {
  Help scoreHelp{
      .usage = {"全名…", "-"},
      .description = "按康熙笔画计算 2 至 4 个字的全名（含姓氏）的天格、人格、地格、外格、总格，各格在八十一数中的\n"
                     "吉凶，三才配置及其吉凶，以及评分（54–100）。给出几个名字时逐个作答；“-”表示从标准输入每行读一个。\n",
      .options = {
          {"--surname", "姓", "姓氏；默认取名字开头的复姓（欧阳、司马……）或第一个字"},
      },
      .examples = {"navrelo score 张三丰",
                    "navrelo score 张三丰 李四光 --json",
                    "navrelo score - < names.txt",},
      .exits = "几个名字中有任何一个失败时退出码为 1，每个名字的结果都会给出。",
  };
  r.add({"score", "全名的五格、八十一数理吉凶、三才与评分", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           return RunBatch(ctx, args, [&](const std::string& given) -> int {
             namespace nu = numerology;
             // Spaces are stripped from both the name and an explicit surname, so "张 三丰" is scored
             // like "张三丰".
             const std::string name = text::removeSpaces(given);
             std::string surname = text::removeSpaces(args.valueOr("--surname", ""));
             // A missing or empty --surname falls back to GuessSurname on the cleaned name.
             if (surname.empty()) surname = nu::GuessSurname(name);

             // The name is checked against its surname before any grid is computed; a problem ends
             // this name as bad input.
             if (std::string problem = names_cli::nameProblem(name, surname); !problem.empty())
               return ctx.fail(kBadInput, "navrelo score: " + problem);
             const nu::FiveGrids g = nu::ComputeFiveGrids(name, surname);
             const std::string key = nu::ThreeTalentKey(g);
             const std::string verdict = nu::ThreeTalentVerdict(key);
             const int score = nu::ScoreGrids(g);
             // Labels are paired with values in a fixed order; kGridKeys below must list its JSON
             // keys in the same order, since both are read by the same index.
             const std::pair<const char*, int> grids[] = {
                 {"天格", g.tian}, {"人格", g.ren}, {"地格", g.di}, {"外格", g.wai}, {"总格", g.zong}};
             static const char* const kGridKeys[] = {"heaven", "person", "earth", "outer", "total"};

             if (ctx.json) {
               text::Json gj = text::Json::object(), cj = text::Json::object();
               // Both JSON objects use the same keys: grids holds the numbers and classes holds
               // ClassifyNumber of each number.
               for (size_t i = 0; i < std::size(grids); ++i) {
                 gj.set(kGridKeys[i], grids[i].second);
                 cj.set(kGridKeys[i], nu::ClassifyNumber(grids[i].second));
               }
               return ctx.answer(text::Json::object()
                                     .set("name", name)
                                     .set("surname", surname)
                                     .set("grids", gj)
                                     .set("classes", cj)
                                     .set("threeTalents", key)
                                     .set("threeTalentsVerdict", verdict)
                                     .set("score", score));
             } else {
               ctx.out << "姓名\t" << name << "\n姓氏\t" << surname << "\n";
               // Plain output gives one line per grid: label, number and class, separated by tabs.
               for (const auto& [k, v] : grids) ctx.out << k << "\t" << v << "\t" << nu::ClassifyNumber(v) << "\n";
               ctx.out << "三才\t" << key << "\t" << verdict << "\n评分\t" << score << "\n";
             }
             return kOk;
           });
         }},
        std::move(scoreHelp));
}

}  // namespace navrelo::cli
