// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers shared by the name-management commands (report, favourites, filter, export, lookup).
#include <optional>
#include <ostream>
#include <string>

#include "app/data_directory.h"
#include "cli/registry.h"
#include "db/statements.h"
#include "numerology/grids.h"
#include "numerology/score_report.h"
#include "profile/validation.h"
#include "text/utf8.h"

namespace navrelo::cli::names_cli {

// Opens the data folder and database; prints the reason and returns nullopt on failure.
inline std::optional<app::AppData> open(Context& ctx, const char* command) {
  app::AppData a = app::openAppData(ctx.dataRoot);
  if (!a.resetMessage.empty()) ctx.err << a.resetMessage << "\n";
  if (!a.ok()) {
    ctx.fail(kFailed, "navrelo " + std::string(command) + ": " + a.message);
    return std::nullopt;
  }
  return a;
}

// The report context of a surname: data folder, database and the surname's origin text.
inline numerology::ReportContext reportContext(app::AppData& a, const std::string& surname) {
  numerology::ReportContext rc;
  rc.dataFolder = a.dir.folder;
  rc.db = a.db.get();
  rc.surname = surname;
  // A busy table leaves the origin out of the report; a damaged file is named (exit 1).
  try {
    rc.surnameOrigin = db::surnameOriginText(*a.db, surname);
  } catch (const db::DbError& e) {
    if (e.damaged()) throw;
  }
  return rc;
}

// Checks a full name of 2-4 Chinese characters with stroke data starting with the surname;
// returns the problem.
inline std::string nameProblem(const std::string& name, const std::string& surname) {
  const size_t len = text::length(name);
  if (name.empty()) return "请给出一个全名（含姓氏），例如 张三丰";
  if (std::string p = profile::nameCharactersProblem(name, "名字"); !p.empty()) return p + "：“" + name + "”";
  if (len < 2 || len > 4) return "全名（含姓氏）应有2到4个汉字：“" + name + "”";
  if (std::string p = profile::surnameProblem(surname); !p.empty()) return p;
  if (name.rfind(surname, 0) != 0) return "名字“" + name + "”不是以姓氏“" + surname + "”开头";
  return {};
}

inline std::string surnameFor(const Args& args, const std::string& name) {
  std::string s = text::removeSpaces(args.valueOr("--surname", ""));
  return s.empty() ? numerology::GuessSurname(name) : s;
}

// The full name of a command that takes one (its positional words joined, spaces removed), its
// surname (--surname or guessed) and what is wrong with them ("" when nothing).
struct FullNameArg {
  std::string name, surname, problem;
};
inline FullNameArg fullNameArg(const Args& args, const std::string& given) {
  FullNameArg f;
  f.name = text::removeSpaces(given);
  f.surname = surnameFor(args, f.name);
  f.problem = nameProblem(f.name, f.surname);
  return f;
}

}  // namespace navrelo::cli::names_cli
