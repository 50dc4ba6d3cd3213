// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "cli/names_common.h"
#include "divination/services.h"
#include "text/json.h"
#include "tools/dictionary.h"

namespace navrelo::cli {

void register_lookup(Registry& r) {
  r.add({"lookup", "write the dictionary page of a character and print its path",
         "Usage: navrelo lookup CHAR [--out FILE] [--json]\n"
         "  The page comes from the local dictionary; a character it lacks is fetched from the\n"
         "  online dictionary (host: [服务] dictionary= in services.ini of the data folder).\n"
         "  --out FILE  where to write the page (default: temp单字.htm in a private folder of the temporary folder)\n",
         {"--out"}, {},
         [](Context& ctx, const Args& args) {
           std::string all;
           for (const auto& p : args.positional) all += p;
           const std::string ch = text::removeSpaces(all);
           if (ch.empty()) {
             return ctx.fail(kBadInput, "navrelo lookup: 请给出要查的汉字");
           }
           if (!text::isAllHan(ch)) return ctx.fail(kBadInput, "navrelo lookup: " + tools::OnlyChineseMessage(ch));
           if (text::length(ch) > 20) return ctx.fail(kBadInput, "一次至多查20个字");
           auto a = names_cli::open(ctx, "lookup");
           if (!a) return kFailed;
           tools::LookupOptions o;
           if (const std::string problem = divination::ServicesFileProblem(a->dir.folder); !problem.empty())
             return ctx.fail(kFailed, problem + "（请修改或删除该文件）");
           o.dictionaryHost = divination::ServiceHostsOf(a->dir.folder).dictionary;
           std::string failure;
           auto written = tools::LookUpCharacter(a->db.get(), ch, o, args.valueOr("--out", ""), &failure);
           if (!written) return ctx.fail(kFailed, "navrelo lookup: 无法写入字典页：" + written.error());
           if (!failure.empty()) return ctx.fail(kFailed, "navrelo lookup: " + failure);
           const std::filesystem::path& page = *written;
           if (ctx.json)
             ctx.out << text::Json::object().set("char", ch).set("page", page.string()).dump() << "\n";
           else
             ctx.out << page.string() << "\n";
           return kOk;
         }});
}

}  // namespace navrelo::cli
