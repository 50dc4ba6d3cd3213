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

const char* kUsage =
    "Usage: navrelo poems dynasty 唐|全部      the poets of a dynasty\n"
    "       navrelo poems poet 李白            the titles of a poet\n"
    "       navrelo poems poem 李白 静夜思     the poem and its character boxes\n"
    "  [--json]. A dynasty or poet that matches nothing exactly falls back to a partial match.\n";

text::Json Names(const std::vector<std::string>& names) {
  text::Json a = text::Json::array();
  for (const auto& n : names) a.push(n);
  return a;
}

}  // namespace

void register_poems(Registry& r) {
  r.add({"poems", "browse the poems: poets of a dynasty, titles of a poet, one poem", kUsage, {}, {},
         [](Context& ctx, const Args& args) -> int {
           const auto& p = args.positional;
           PoemQuery q;
           if (p.size() == 2 && p[0] == "dynasty") q.dynasty = DynastyOfCaption(p[1]);
           else if (p.size() == 2 && p[0] == "poet") q.poet = p[1];
           else if (p.size() == 3 && p[0] == "poem") {
             q.poet = p[1];
             q.title = p[2];
           } else {
             return ctx.fail(kBadInput, "用法：navrelo poems dynasty 朝代 | poet 诗人 | poem 诗人 诗名");
           }
           for (const std::string& word : p)
             if (text::trim(word).empty()) return ctx.fail(kBadInput, "朝代、诗人或诗名不能为空");
           for (const std::string& word : p)
             if (text::length(word) > 40)
               return ctx.fail(kBadInput, "朝代、诗人或诗名过长（至多40个字）：" + calendar::QuotedInput(word));
           app::AppData data = app::openAppData(ctx.dataRoot);
           if (!data.resetMessage.empty()) ctx.err << data.resetMessage << "\n";
           if (!data.ok()) return ctx.fail(kFailed, data.message);
           PoemQueryResult res = QueryPoems(*data.db, q);
           if (!res.message.empty()) return ctx.fail(kBadInput, res.message);
           using K = PoemQueryResult::Kind;
           if ((res.kind == K::Poets || res.kind == K::Titles) && res.names.empty())
             return ctx.notFound(std::string(res.kind == K::Poets ? "没有这一朝代的诗人：" : "没有这位诗人的诗：") +
                                 calendar::QuotedInput(p[1]));
           if (res.kind == K::Poets || res.kind == K::Titles) {
             const char* key = res.kind == K::Poets ? "poets" : "titles";
             if (ctx.json) {
               text::Json j = text::Json::object();
               if (res.kind == K::Poets) j.set("dynasty", q.dynasty);
               else j.set("poet", q.poet);
               ctx.out << j.set("fallback", res.fallback).set(key, Names(res.names)).dump() << "\n";
             } else {
               for (size_t i = 0; i < res.names.size(); ++i) ctx.out << i + 1 << '\t' << res.names[i] << '\n';
             }
             return kOk;
           }
           // One poem: the first row, as the window reads it.
           if (res.poems.empty()) return ctx.notFound("没有找到这首诗词：" + q.poet + " " + q.title);
           const db::PoemRow& poem = res.poems.front();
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
             ctx.out << text::Json::object()
                            .set("poet", q.poet)
                            .set("title", q.title)
                            .set("fallback", res.fallback)
                            .set("poem", text::Json::object()
                                             .set("朝代", poem.dynasty)
                                             .set("诗人", poem.poet)
                                             .set("诗名", poem.title)
                                             .set("诗句", poem.text))
                            .set("boxes", std::move(b))
                            .dump()
                     << "\n";
           } else {
             ctx.out << poem.title << "  " << poem.dynasty << "·" << poem.poet << "\n" << poem.text << "\n";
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
         }});
}

}  // namespace navrelo::cli
