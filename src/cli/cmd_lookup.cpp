// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "cli/names_common.h"
#include "divination/services.h"
#include "text/json.h"
#include "tools/dictionary.h"

namespace navrelo::cli {

// Registers `lookup`. The handler checks the characters, opens the data, reads the dictionary host
// from services.ini, writes the page and prints its path.
void register_lookup(Registry& r) {
  Help lookupHelp{
      .usage = {"汉字"},
      .description = "字典页取自本地字典；本地没有的字向 services.ini 中 dictionary 设置的在线字典查询。\n",
      .options = {
          {"--out", "文件", "字典页写到哪里，默认写到临时文件夹中的 temp单字.htm"},
      },
      .examples = {"navrelo lookup 子",
                    "navrelo lookup 涵 --out 涵.htm --json",},
  };
  r.add({"lookup", "写出一个字的字典页并输出其路径", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           std::string all;
           // The positional words are joined and spaces are stripped, so `lookup 子 涵` asks for the
           // same two characters as `lookup 子涵`.
           for (const auto& p : args.positional) all += p;
           const std::string ch = text::removeSpaces(all);
           if (ch.empty()) {
             return ctx.fail(kBadInput, "navrelo lookup: 请给出要查的汉字");
           }
           if (!text::isAllHan(ch)) return ctx.fail(kBadInput, "navrelo lookup: " + tools::OnlyChineseMessage(ch));
           // The limit counts characters through `text::length`, not bytes: 20 Han characters
           // pass, 21 are refused.
           if (text::length(ch) > 20) return ctx.fail(kBadInput, "一次至多查20个字");
           auto a = names_cli::open(ctx, "lookup");
           if (!a) return kFailed;
           tools::LookupOptions o;
           // A broken services file stops the command before any lookup, even one the local
           // dictionary could answer.
           if (const std::string problem = divination::ServicesFileProblem(a->dir.folder); !problem.empty())
             return ctx.fail(kFailed, problem + "（请修改或删除该文件）");
           o.dictionaryHost = divination::ServiceHostsOf(a->dir.folder).dictionary;
           std::string failure;
           // Failure can come two ways. The page could not be written (the error of `written`), or
           // the page was written but `failure` was filled in. Both exit `kFailed`, and they are
           // checked in that order.
           auto written = tools::LookUpCharacter(a->db.get(), ch, o, args.valueOr("--out", ""), &failure);
           if (!written) return ctx.fail(kFailed, "navrelo lookup: 无法写入字典页：" + written.error());
           if (!failure.empty()) return ctx.fail(kFailed, "navrelo lookup: " + failure);
           const std::filesystem::path& page = *written;
           if (ctx.json)
             return ctx.answer(text::Json::object().set("char", ch).set("file", page.string()));
           else
             ctx.out << page.string() << "\n";
           return kOk;
         }},
        std::move(lookupHelp));
}

}  // namespace navrelo::cli
