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
#include "text/utf8.h"

namespace navrelo::cli::names_cli {

// Opens the data folder and database; prints the reason and returns nullopt on failure.
inline std::optional<app::AppData> open(Context& ctx, const char* command) {
  app::AppData a = app::openAppData(ctx.dataRoot);
  if (!a.resetMessage.empty()) ctx.err << a.resetMessage << "\n";
  if (!a.ok()) {
    ctx.err << "navrelo " << command << ": " << a.message << "\n";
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
  try {
    rc.surnameOrigin = db::surnameOriginText(*a.db, surname);
  } catch (const db::DbError&) {
  }
  return rc;
}

// Checks a full name of 2-4 Chinese characters starting with the surname; returns the problem.
inline std::string nameProblem(const std::string& name, const std::string& surname) {
  const size_t len = text::length(name);
  if (name.empty()) return "give a full name";
  if (!text::isAllHan(name)) return "a full name is made of Chinese characters only: \"" + name + "\"";
  if (len < 2 || len > 4) return "a full name has 2 to 4 characters, surname included: \"" + name + "\"";
  if (name.rfind(surname, 0) != 0) return "the name \"" + name + "\" does not begin with the surname \"" + surname + "\"";
  return {};
}

inline std::string surnameFor(const Args& args, const std::string& name) {
  std::string s = text::removeSpaces(args.valueOr("--surname", ""));
  return s.empty() ? numerology::GuessSurname(name) : s;
}

}  // namespace navrelo::cli::names_cli
