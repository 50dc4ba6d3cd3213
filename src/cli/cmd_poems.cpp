// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "app/data_directory.h"
#include "calendar/moment_text.h"
#include "cli/registry.h"
#include "generation/poems.h"
#include "text/utf8.h"
#include "text/json.h"

namespace navrelo::cli {

namespace {

using namespace navrelo::generation;

// Copies the names into a JSON array, keeping their order.
text::Json Names(const std::vector<std::string>& names) {
  text::Json a = text::Json::array();
  for (const auto& n : names) a.push(n);
  return a;
}

}  // namespace

// Registers `poems`. The handler builds one `PoemQuery` from the subcommand, runs it, and prints a
// list of names or one poem with its character boxes.
void register_poems(Registry& r) {
  Help poemsHelp{
      .usage = {"dynasty 朝代|全部", "poet 诗人", "poem 诗人 诗名"},
      .description = "dynasty 列出该朝代的诗人，poet 列出该诗人的诗名，poem 输出这首诗及其字格。朝代或诗人没有完全\n"
                     "相同的时按部分相同查找。\n",
      .examples = {"navrelo poems dynasty 唐",
                    "navrelo poems poet 李白",
                    "navrelo poems poem 李白 静夜思 --json",},
  };
  r.add({"poems", "浏览诗词：朝代的诗人、诗人的诗名、一首诗", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           const auto& p = args.positional;
           PoemQuery q;
           // Only `dynasty` passes its word through `DynastyOfCaption`. Poet and title are passed
           // as typed.
           if (p.size() == 2 && p[0] == "dynasty") q.dynasty = DynastyOfCaption(p[1]);
           else if (p.size() == 2 && p[0] == "poet") q.poet = p[1];
           else if (p.size() == 3 && p[0] == "poem") {
             q.poet = p[1];
             q.title = p[2];
           } else {
             return ctx.fail(kBadInput, "用法：navrelo poems dynasty 朝代 | poet 诗人 | poem 诗人 诗名");
           }
           // Runs over every positional, including the subcommand word, which has already matched
           // and so is never empty.
           for (const std::string& word : p)
             if (text::trim(word).empty()) return ctx.fail(kBadInput, "朝代、诗人或诗名不能为空");
           // The 40 limit counts characters, not bytes.
           for (const std::string& word : p)
             if (text::length(word) > 40)
               return ctx.fail(kBadInput, "朝代、诗人或诗名过长（至多40个字）：" + calendar::QuotedInput(word));
           app::AppData data = app::openAppData(ctx.dataRoot);
           if (!data.resetMessage.empty()) ctx.err << data.resetMessage << "\n";
           if (!data.ok()) return ctx.fail(kFailed, data.message);
           PoemQueryResult res = QueryPoems(*data.db, q);
           // A message from the query is treated as bad input, not as not-found.
           if (!res.message.empty()) return ctx.fail(kBadInput, res.message);
           using K = PoemQueryResult::Kind;
           // An empty name list exits through `notFound`. `p[1]` is the dynasty or poet the user
           // typed.
           if ((res.kind == K::Poets || res.kind == K::Titles) && res.names.empty())
             return ctx.notFound(std::string(res.kind == K::Poets ? "没有这一朝代的诗人：" : "没有这位诗人的诗：") +
                                 calendar::QuotedInput(p[1]));
           if (res.kind == K::Poets || res.kind == K::Titles) {
             // The JSON key follows the result kind, "poets" or "titles". The echoed field is the
             // parsed dynasty or the poet as typed.
             const char* key = res.kind == K::Poets ? "poets" : "titles";
             if (ctx.json) {
               text::Json j = text::Json::object();
               if (res.kind == K::Poets) j.set("dynasty", q.dynasty);
               else j.set("poet", q.poet);
               // `fallback` is passed through from the query result unchanged.
               return ctx.answer(std::move(j.set("fallback", res.fallback).set(key, Names(res.names))));
             } else {
               for (size_t i = 0; i < res.names.size(); ++i) ctx.out << i + 1 << '\t' << res.names[i] << '\n';
             }
             return kOk;
           }
           // One poem: the first row, as the window reads it.
           if (res.poems.empty()) return ctx.notFound("没有找到这首诗词：" + q.poet + " " + q.title);
           const db::PoemRow& poem = res.poems.front();
           // The boxes are laid out from the poem's text. JSON reports each box's character,
           // phrase, index and position.
           auto boxes = LayoutPoem(poem.text);
           if (ctx.json) {
             text::Json b = text::Json::array();
             for (const auto& box : boxes)
               b.push(text::Json::object()
                          .set("char", box.character)
                          .set("phrase", box.phrase)
                          .set("index", box.index)
                          .set("left", box.left)
                          .set("top", box.top));
             return ctx.answer(text::Json::object()
                                   .set("poet", q.poet)
                                   .set("title", q.title)
                                   .set("fallback", res.fallback)
                                   .set("poem", text::Json::object()
                                                    .set("dynasty", poem.dynasty)
                                                    .set("poet", poem.poet)
                                                    .set("title", poem.title)
                                                    .set("lines", TextLines(poem.text)))
                                   .set("boxes", std::move(b)));
           } else {
             ctx.out << poem.title << "  " << poem.dynasty << "·" << poem.poet << "\n" << poem.text << "\n";
             // Each change of phrase starts a new line, and the first group gets no leading break.
             // Phrases 1,1,2 for a,b,c print "ab\nc\n". Boxes with phrase 0 at the start print
             // with no break.
             int phrase = 0;
             for (const auto& box : boxes) {
               if (box.phrase != phrase) {
                 if (phrase) ctx.out << '\n';
                 phrase = box.phrase;
               }
               ctx.out << box.character;
             }
             if (phrase) ctx.out << '\n';
           }
           return kOk;
         }},
        std::move(poemsHelp));
}

}  // namespace navrelo::cli
