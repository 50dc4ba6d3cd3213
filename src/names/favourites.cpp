// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/favourites.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include <sqlite3.h>

#include "app/file_write.h"
#include "db/statements.h"
#include "names/export.h"
#include "numerology/characters.h"
#include "numerology/grids.h"
#include "text/utf8.h"

namespace navrelo::names {

namespace fs = std::filesystem;

namespace {

// The name as a file name: characters no file name may hold become "_".
std::string safeFileStem(std::string_view name) {
  std::string out;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    const bool bad = u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
                     c == '>' || c == '|' || (out.empty() && c == '.');
    out += bad ? '_' : c;
  }
  return out.empty() ? std::string("_") : out;
}

// Each name gets its own report copy: names that read alike never share one.
std::string fileNameFor(db::Database& d, std::string_view name, std::string_view entry) {
  const std::string stem = safeFileStem(name);
  for (int i = 1;; ++i) {
    std::string f = stem + (i > 1 ? "-" + std::to_string(i) : "") + ".htm";
    if (!db::favouriteFileUsedByOther(d, f, entry)) return f;
  }
}

std::string nameOfEntry(std::string_view entry) { return std::string(entry.substr(0, entry.find('_'))); }

std::string surnameOf(std::string_view name, std::string_view hint) {
  const std::string h = text::removeSpaces(hint);
  if (!h.empty() && name.substr(0, h.size()) == h && name.size() > h.size()) return h;
  return numerology::GuessSurname(name);
}

}  // namespace

fs::path FavouritesFolder(const fs::path& dataFolder) { return dataFolder / "自选列表"; }

bool IsPlainFileName(std::string_view f) {
  if (f.empty() || f == "." || f == "..") return false;
  for (char c : f)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

std::string RefusedFileMessage(std::string_view entry, std::string_view fileName) {
  return "自选名字 " + std::string(entry) + " 的报告文件名“" + std::string(fileName) +
         "”不在自选列表文件夹内，已拒绝使用";
}

Result<void> UpgradeFavourites(db::Database& d, const fs::path& dataFolder) {
  std::vector<db::FavouriteRow> rows;
  try {
    rows = db::favouritesWithoutSurname(d);
  } catch (const db::DbError& e) {
    return db::failureOf(e);
  }
  if (rows.empty()) return {};
  const fs::path folder = FavouritesFolder(dataFolder);
  std::set<std::string> oldFiles;
  try {
    auto tx = d.transaction();
    for (const auto& row : rows) {
      const std::string name = nameOfEntry(row.entry);
      const std::string file = fileNameFor(d, name, row.entry);
      if (!row.fileName.empty() && !IsPlainFileName(row.fileName)) {
        // Never read from or removed at a path outside the folder: the row keeps its name,
        // which is refused and reported wherever it is used.
        db::updateFavourite(d, row.id, row.fileName, surnameOf(name, {}));
        continue;
      }
      if (file != row.fileName && !row.fileName.empty()) {
        std::error_code ec;
        const fs::path old = folder / row.fileName;
        if (fs::is_regular_file(fs::symlink_status(old, ec)) && !fs::exists(fs::symlink_status(folder / file, ec))) {
          auto bytes = app::readWholeFile(old);
          // A copy that cannot be made leaves the row as it was, to be tried at the next open.
          if (!bytes || !app::writeWholeFile(folder / file, *bytes)) continue;
        }
        oldFiles.insert(row.fileName);
      }
      db::updateFavourite(d, row.id, file, surnameOf(name, {}));
    }
    tx.commit();
    // A shared copy goes once no row names it any more.
    for (const auto& f : oldFiles) {
      auto st = d.prepare("SELECT 1 FROM 自选列表 WHERE 文件名 = ? LIMIT 1");
      st.bind(1, f);
      std::error_code ec;
      if (!st.step()) fs::remove(folder / f, ec);
    }
  } catch (const db::DbError& e) {
    // The rows were read: a database that refuses the upgrade's writes (read-only, busy) keeps
    // an older list readable as it is, and the upgrade is tried again at the next open. A
    // damaged file is not an older list, nor is one that fails to be read.
    if (e.damaged() || e.code() == SQLITE_IOERR) return db::failureOf(e);
  }
  return {};
}

AddResult AddToFavourites(const numerology::ReportContext& ctx, std::string_view fullName, std::string readings) {
  AddResult res;
  auto failed = [&res](std::string why, Cause cause) {
    res.error = std::move(why);
    res.cause = cause;
    return res;
  };
  std::string name = text::removeSpaces(fullName);
  if (readings.empty()) readings = numerology::PinyinOf(name, true);
  std::error_code ec;
  fs::path folder = FavouritesFolder(ctx.dataFolder);
  fs::create_directories(folder, ec);
  res.entry = db::favouriteEntry(name, readings);
  const auto report = numerology::WriteScoreReport(ctx, name);
  if (!report) return failed(report.error(), report.cause());
  if (!report->written) return failed("名字“" + name + "”不足两个字，无法评分，没有加入自选列表", Cause::BadInput);
  const numerology::ScoreReport& rep = *report;
  if (!ctx.db) return failed("数据库尚未打开，名字  " + name + "  没有加入自选列表", Cause::Failed);
  if (auto up = UpgradeFavourites(*ctx.db, ctx.dataFolder); !up) return failed(up.error(), up.cause());
  std::string fileName;
  try {
    fileName = fileNameFor(*ctx.db, name, res.entry);
  } catch (const db::DbError& e) {
    const Error why = db::failureOf(e);
    return failed(why.message, why.cause);
  }
  res.file = folder / fileName;
  // An entry too long for its column fails like the INSERT would: no row, no file.
  if (text::length(res.entry) > kFavouriteEntryLimit || text::length(fileName) > kFavouriteEntryLimit)
    return failed("自选条目“" + res.entry + "”超过 " + std::to_string(kFavouriteEntryLimit) + " 个字，无法保存",
                  Cause::BadInput);
  auto bytes = app::readWholeFile(rep.full);
  if (!bytes) return failed("无法读取评分报告 " + rep.full.string(), Cause::Failed);
  if (auto w = app::writeWholeFile(res.file, *bytes); !w) return failed(w.message, Cause::Failed);
  bool inserted = false, listed = false;
  try {
    // The entry is a unique key: a second add (or another process adding the same name at the
    // same moment) finds the row there and keeps it.
    inserted = db::insertFavourite(*ctx.db, res.entry, fileName, surnameOf(name, ctx.surname));
    listed = inserted || db::favourite(*ctx.db, res.entry).has_value();
  } catch (const db::DbError& e) {
    const Error why = db::failureOf(e);
    res.error = why.message;
    res.cause = why.cause;
  }
  if (!inserted && listed) {
    res.added = res.alreadyThere = true;
    res.message = "名字  " + name + "  已在自选列表中";
    return res;
  }
  if (!inserted) {
    fs::remove(res.file, ec);
    if (res.error.empty()) res.error = "无法写入数据库，名字  " + name + "  没有加入自选列表";
    return res;
  }
  res.added = true;
  res.message = "名字  " + name + "  加入成功！";
  return res;
}

Result<std::vector<std::string>> FavouriteEntries(db::Database& d, std::string_view surnameFilter) {
  std::string f = text::removeSpaces(surnameFilter);
  try {
    return f.empty() ? db::favouriteEntries(d) : db::favouriteEntriesContaining(d, f);
  } catch (const db::DbError& e) {
    return db::failureOf(e);
  }
}

namespace {

// The row's report copy: empty when there is no row or no file name; a refused name fails.
Result<fs::path> fileOfRow(const std::optional<db::FavouriteRow>& row, const fs::path& dataFolder) {
  if (!row || row->fileName.empty()) return fs::path();
  if (!IsPlainFileName(row->fileName)) return Error{RefusedFileMessage(row->entry, row->fileName), Cause::BadInput};
  return FavouritesFolder(dataFolder) / row->fileName;
}

}  // namespace

Result<fs::path> FavouriteFile(db::Database& d, const fs::path& dataFolder, std::string_view entry) {
  if (auto up = UpgradeFavourites(d, dataFolder); !up) return up.failure();
  try {
    return fileOfRow(db::favourite(d, entry), dataFolder);
  } catch (const db::DbError& e) {
    return db::failureOf(e);
  }
}

fs::path WriteBlankPage(const fs::path& dataFolder) {
  std::error_code ec;
  fs::create_directories(FavouritesFolder(dataFolder), ec);
  fs::path p = FavouritesFolder(dataFolder) / "123.htm";
  // The blank page only clears the view; when it cannot be written the view keeps its page.
  static_cast<void>(WriteBytes(p, ""));
  return p;
}

Result<DeleteResult> DeleteFavourite(db::Database& d, const fs::path& dataFolder, std::string_view entry) {
  DeleteResult r;
  if (auto up = UpgradeFavourites(d, dataFolder); !up) return up.failure();
  try {
    const auto row = db::favourite(d, entry);
    const Result<fs::path> own = fileOfRow(row, dataFolder);
    // A refused name: the row goes; whatever its name points at is left alone.
    if (!own) r.notice = own.error();
    const fs::path file = own ? *own : fs::path();
    // A copy another entry still names stays with that entry.
    const bool shared = !file.empty() && db::favouriteFileUsedByOther(d, row->fileName, entry);
    r.rows = db::deleteFavourite(d, entry);
    std::error_code ec;
    if (r.rows > 0 && !file.empty() && !shared) fs::remove(file, ec);
  } catch (const db::DbError& e) {
    return db::failureOf(e);
  }
  r.blankPage = WriteBlankPage(dataFolder);
  return r;
}

Result<int> DeleteFavouritesOfSurname(db::Database& d, const fs::path& dataFolder, std::string_view surname) {
  if (auto up = UpgradeFavourites(d, dataFolder); !up) return up.failure();
  int n = 0;
  try {
    n = db::deleteFavouritesOfSurname(d, text::removeSpaces(surname));
  } catch (const db::DbError& e) {
    return db::failureOf(e);
  }
  WriteBlankPage(dataFolder);
  return n;
}

std::string DeleteFavouritesQuestion(std::string_view surname) {
  return "删除后，姓氏【" + text::removeSpaces(surname) + "】下的所有自选名字将清空，是否继续？";
}

std::string DeleteMenuCaption(std::string_view entry) {
  size_t u = entry.find('_');
  if (u == std::string_view::npos) return "删除";
  return "删除 " + std::string(entry.substr(0, u + 1));
}

}  // namespace navrelo::names

namespace navrelo::names {

BatchAddResult AddAllToFavourites(const numerology::ReportContext& ctx, const std::vector<std::string>& names,
                                  const CancelToken& cancel) {
  BatchAddResult out;
  for (const auto& n : names) {
    if (cancel.cancelled()) break;
    if (text::removeSpaces(n).empty()) continue;
    AddResult r;
    try {
      r = AddToFavourites(ctx, n);
    } catch (const db::DbError& e) {  // a busy, damaged or unreadable database: this name failed
      const Error why = db::failureOf(e);
      r.error = why.message;
      r.cause = why.cause;
    } catch (const std::exception& e) {
      r.error = e.what();
    }
    if (r.added) {
      ++out.added;
      continue;
    }
    if (out.failed++ == 0) out.first = {r.error.empty() ? "名字  " + n + "  没有加入自选列表" : r.error, r.cause};
  }
  return out;
}

}  // namespace navrelo::names
