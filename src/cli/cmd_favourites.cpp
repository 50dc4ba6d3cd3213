// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "calendar/moment_text.h"
#include "cli/names_common.h"
#include "names/favourites.h"
#include "numerology/characters.h"
#include "text/json.h"

namespace navrelo::cli {

void register_favourites(Registry& r) {
  r.add({"favourites", "add, list and remove favourite names (自选列表)",
         "Usage: navrelo favourites add FULLNAME [--surname S]\n"
         "       navrelo favourites list [--surname S] [--json]\n"
         "       navrelo favourites remove ENTRY\n"
         "       navrelo favourites clear SURNAME\n"
         "  add     writes the name's report and keeps a copy in 自选列表/<name>.htm\n"
         "  list    entries (name_readings) containing the surname; all without --surname\n"
         "  remove  deletes an entry as listed (rows and saved report)\n"
         "  clear   deletes every entry whose surname is SURNAME (the saved reports stay)\n",
         {"--surname"}, {},
         [](Context& ctx, const Args& args) {
           if (args.positional.empty()) return ctx.fail(kBadInput, "请给出 add、list、remove 或 clear");
           const std::string& sub = args.positional[0];
           std::string rest;
           for (size_t i = 1; i < args.positional.size(); ++i) rest += (i > 1 ? " " : "") + args.positional[i];
           if (sub != "add" && sub != "list" && sub != "remove" && sub != "clear")
             return ctx.fail(kBadInput, "只能是 add、list、remove 或 clear，收到：" + calendar::QuotedInput(sub));
           std::string name, surname;
           if (sub == "add") {
             name = text::removeSpaces(rest);
             surname = names_cli::surnameFor(args, name);
             if (std::string p = names_cli::nameProblem(name, surname); !p.empty()) return ctx.fail(kBadInput, p);
           } else if ((sub == "remove" || sub == "clear") && text::removeSpaces(rest).empty()) {
             return ctx.fail(kBadInput, sub == "remove" ? "请给出要删除的条目" : "请给出姓氏");
           } else if (sub == "clear" && !profile::surnameProblem(text::removeSpaces(rest)).empty()) {
             return ctx.fail(kBadInput, profile::surnameProblem(text::removeSpaces(rest)) + "，收到：" +
                                            calendar::QuotedInput(rest));
           } else if (sub == "remove" && text::length(rest) > 200) {
             return ctx.fail(kBadInput, "条目过长，不是列表中的条目：" + calendar::QuotedInput(rest));
           } else if (sub == "list" && args.has("--surname") &&
                      !profile::surnameProblem(text::removeSpaces(args.valueOr("--surname", ""))).empty()) {
             return ctx.fail(kBadInput, "--surname " + profile::surnameProblem(text::removeSpaces(args.valueOr("--surname", ""))) +
                                            "，收到：" + calendar::QuotedInput(args.valueOr("--surname", "")));
           }
           auto a = names_cli::open(ctx, "favourites");
           if (!a) return kFailed;
           const auto& folder = a->dir.folder;
           if (sub == "add") {
             auto res = names::AddToFavourites(names_cli::reportContext(*a, surname), name);
             if (!res.added) {
               return ctx.fail(kFailed, "无法加入自选 " + name + (res.error.empty() ? "" : "：" + res.error));
             }
             if (ctx.json)
               ctx.out << text::Json::object().set("entry", res.entry).set("file", res.file.string()).dump() << "\n";
             else
               ctx.out << res.message << "\n" << res.file.string() << "\n";
           } else if (sub == "list") {
             auto entries = names::FavouriteEntries(*a->db, args.valueOr("--surname", ""));
             if (ctx.json) {
               text::Json arr = text::Json::array();
               for (const auto& e : entries) {
                 // A stored file name outside 自选列表 is named, never shown as the report.
                 std::string file, refused;
                 try {
                   file = names::FavouriteFile(*a->db, folder, e).string();
                 } catch (const db::DbError&) {
                   throw;
                 } catch (const std::runtime_error& why) {
                   refused = why.what();
                   ctx.err << "navrelo favourites: " << refused << "\n";
                 }
                 auto row = text::Json::object().set("entry", e).set("file", file);
                 if (!refused.empty()) row.set("refused", refused);
                 arr.push(row);
               }
               ctx.out << arr.dump() << "\n";
             } else {
               for (const auto& e : entries) ctx.out << e << "\n";
             }
           } else if (sub == "remove") {
             // Entries end with a blank (the spaced readings); accept them with or without it.
             std::string entry = rest;
             if (!db::favourite(*a->db, entry) && db::favourite(*a->db, entry + " ")) entry += " ";
             if (!db::favourite(*a->db, entry)) return ctx.notFound("自选列表中没有这一条目：" + calendar::QuotedInput(rest));
             const auto done = names::DeleteFavourite(*a->db, folder, entry);
             if (done.rows == 0) return ctx.notFound("自选列表中没有这一条目：" + calendar::QuotedInput(rest));
             if (!done.notice.empty()) ctx.err << "navrelo favourites: " << done.notice << "\n";
             if (!ctx.json) ctx.out << "删除 " << entry << "\n";
             else ctx.out << text::Json::object().set("removed", entry).dump() << "\n";
           } else {
             int n = names::DeleteFavouritesOfSurname(*a->db, folder, rest);
             if (ctx.json) ctx.out << text::Json::object().set("removed", n).dump() << "\n";
             else ctx.out << n << "\n";
           }
           return kOk;
         }});
}

}  // namespace navrelo::cli
