// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "calendar/moment_text.h"
#include "cli/names_common.h"
#include "names/favourites.h"
#include "numerology/characters.h"
#include "text/json.h"

namespace navrelo::cli {

// Registers favourites, whose first positional word selects add, list, remove or clear; the
// remaining words, joined by spaces, are that subcommand's argument. Every input check runs before
// the names database is opened. add builds a report and stores an entry, list reads entries with
// an optional surname filter, remove deletes one entry and its saved report, and clear deletes
// every entry of a surname. JSON answers carry an action key that names the subcommand.
void register_favourites(Registry& r) {
  Help favouritesHelp{
      .usage = {"add 姓名", "list", "remove 条目", "clear 姓"},
      .description = "add 生成该名字的评分报告并在“自选列表”中保存一份；list 列出包含该姓氏的条目（不给 --surname\n"
                     "时列出全部）；remove 删除列出的某一条目（记录与保存的报告）；clear 删除该姓氏的全部条目\n"
                     "（保存的报告保留）。\n",
      .options = {
          {"--surname", "姓", "姓氏；add 时默认取名字开头的复姓或第一个字，list 时只列该姓"},
      },
      .examples = {"navrelo favourites add 张子涵",
                    "navrelo favourites list --surname 张 --json",
                    "navrelo favourites clear 张",},
  };
  r.add({"favourites", "自选列表：加入、列出、删除收藏的名字", "", {}, {},
         [](Context& ctx, const Args& args) -> int {
           if (args.positional.empty()) return ctx.fail(kBadInput, "请给出 add、list、remove 或 clear");
           const std::string& sub = args.positional[0];
           std::string rest;
           // The words after the subcommand are joined with single spaces: favourites add 张 子涵
           // gives rest "张 子涵".
           for (size_t i = 1; i < args.positional.size(); ++i) rest += (i > 1 ? " " : "") + args.positional[i];
           if (sub != "add" && sub != "list" && sub != "remove" && sub != "clear")
             return ctx.fail(kBadInput, "只能是 add、list、remove 或 clear，收到：" + calendar::QuotedInput(sub));
           std::string name, surname;
           if (sub == "add") {
             // For add, spaces are removed from the name. The surname comes from surnameFor, which
             // receives both the options and the name, and nameProblem then checks the name and
             // surname together.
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
           // folder is passed to the calls that resolve or delete saved reports.
           const auto& folder = a->dir.folder;
           if (sub == "add") {
             auto res = names::AddToFavourites(names_cli::reportContext(*a, surname), name);
             if (!res.added) return ctx.fail(Error{"无法加入自选 " + name + "：" + res.error, res.cause});
             if (ctx.json)
               return ctx.answer(text::Json::object().set("action", "add").set("entry", res.entry).set("file", res.file.string()));
             else
               ctx.out << res.message << "\n" << res.file.string() << "\n";
           } else if (sub == "list") {
             const auto entries = names::FavouriteEntries(*a->db, args.valueOr("--surname", ""));
             if (!entries) return ctx.fail(entries.failure());
             if (ctx.json) {
               text::Json arr = text::Json::array();
               for (const auto& e : *entries) {
                 // A stored file name outside 自选列表 is named, never shown as the report.
                 std::string file, refused;
                 // Each entry's report file is resolved separately. A BadInput cause only empties
                 // that row's file and records the reason, while any other failure ends the whole
                 // listing.
                 const auto report = names::FavouriteFile(*a->db, folder, e);
                 if (report) {
                   file = report->string();
                 } else if (report.cause() == Cause::BadInput) {
                   refused = report.error();
                   ctx.err << "navrelo favourites: " << refused << "\n";
                 } else {
                   return ctx.fail(report.failure());
                 }
                 auto row = text::Json::object().set("entry", e).set("file", file);
                 if (!refused.empty()) row.set("refused", refused);
                 arr.push(row);
               }
               return ctx.answer(text::Json::object().set("action", "list").set("entries", std::move(arr)));
             } else {
               // The plain listing prints the entries alone, without their files.
               for (const auto& e : *entries) ctx.out << e << "\n";
             }
           } else if (sub == "remove") {
             // Entries end with a blank (the spaced readings); accept them with or without it.
             std::string entry = rest;
             // The entry is first tried as typed and then with one trailing space appended, so an
             // entry typed without its final blank still matches the stored one.
             if (!db::favourite(*a->db, entry) && db::favourite(*a->db, entry + " ")) entry += " ";
             if (!db::favourite(*a->db, entry)) return ctx.notFound("自选列表中没有这一条目：" + calendar::QuotedInput(rest));
             const auto deleted = names::DeleteFavourite(*a->db, folder, entry);
             if (!deleted) return ctx.fail(deleted.failure());
             const names::DeleteResult& done = *deleted;
             // Zero deleted rows is also answered as notFound.
             if (done.rows == 0) return ctx.notFound("自选列表中没有这一条目：" + calendar::QuotedInput(rest));
             // A notice from the delete goes to the error stream and does not change the exit
             // code.
             if (!done.notice.empty()) ctx.err << "navrelo favourites: " << done.notice << "\n";
             if (!ctx.json) ctx.out << "删除 " << entry << "\n";
             else return ctx.answer(text::Json::object().set("action", "remove").set("entry", entry).set("removedCount", 1));
           } else {
             const auto cleared = names::DeleteFavouritesOfSurname(*a->db, folder, rest);
             if (!cleared) return ctx.fail(cleared.failure());
             // The number of removed entries is returned; plain output prints only that number.
             const int n = *cleared;
             if (ctx.json) return ctx.answer(text::Json::object().set("action", "clear").set("removedCount", n));
             else ctx.out << n << "\n";
           }
           return kOk;
         }},
        std::move(favouritesHelp));
}

}  // namespace navrelo::cli
