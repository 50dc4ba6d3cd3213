// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/favourites.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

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

void UpgradeFavourites(db::Database& d, const fs::path& dataFolder) {
  try {
    const auto rows = db::favouritesWithoutSurname(d);
    if (rows.empty()) return;
    const fs::path folder = FavouritesFolder(dataFolder);
    std::set<std::string> oldFiles;
    {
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
    }
    // A shared copy goes once no row names it any more.
    for (const auto& f : oldFiles) {
      auto st = d.prepare("SELECT 1 FROM 自选列表 WHERE 文件名 = ? LIMIT 1");
      st.bind(1, f);
      std::error_code ec;
      if (!st.step()) fs::remove(folder / f, ec);
    }
  } catch (const db::DbError& e) {
    // An older list stays readable as it is; the upgrade is tried again at the next open. A
    // damaged file is not an older list.
    if (e.damaged()) throw;
  }
}

AddResult AddToFavourites(const numerology::ReportContext& ctx, std::string_view fullName, std::string readings) {
  AddResult res;
  std::string name = text::removeSpaces(fullName);
  if (readings.empty()) readings = numerology::PinyinOf(name, true);
  std::error_code ec;
  fs::path folder = FavouritesFolder(ctx.dataFolder);
  fs::create_directories(folder, ec);
  res.entry = db::favouriteEntry(name, readings);
  const auto report = numerology::WriteScoreReport(ctx, name);
  if (!report) {
    res.error = report.error();
    return res;
  }
  if (!report->written) return res;
  const numerology::ScoreReport& rep = *report;
  if (!ctx.db) return res;
  UpgradeFavourites(*ctx.db, ctx.dataFolder);
  std::string fileName;
  try {
    fileName = fileNameFor(*ctx.db, name, res.entry);
  } catch (const db::DbError& e) {
    res.error = e.what();
    return res;
  }
  res.file = folder / fileName;
  // An entry too long for its column fails like the INSERT would: no row, no file.
  if (text::length(res.entry) > kFavouriteEntryLimit || text::length(fileName) > kFavouriteEntryLimit) return res;
  auto bytes = app::readWholeFile(rep.full);
  if (!bytes) {
    res.error = "无法读取评分报告 " + rep.full.string();
    return res;
  }
  if (auto w = app::writeWholeFile(res.file, *bytes); !w) {
    res.error = w.message;
    return res;
  }
  bool inserted = false, listed = false;
  try {
    // The entry is a unique key: a second add (or another process adding the same name at the
    // same moment) finds the row there and keeps it.
    inserted = db::insertFavourite(*ctx.db, res.entry, fileName, surnameOf(name, ctx.surname));
    listed = inserted || db::favourite(*ctx.db, res.entry).has_value();
  } catch (const db::DbError& e) {
    res.error = e.what();
  }
  if (!inserted && listed) {
    res.added = res.alreadyThere = true;
    res.message = "名字  " + name + "  已在自选列表中";
    return res;
  }
  if (!inserted) {
    fs::remove(res.file, ec);
    if (res.error.empty()) res.error = "无法写入数据库";
    return res;
  }
  res.added = true;
  res.message = "名字  " + name + "  加入成功！";
  return res;
}

std::vector<std::string> FavouriteEntries(db::Database& d, std::string_view surnameFilter) {
  std::string f = text::removeSpaces(surnameFilter);
  return f.empty() ? db::favouriteEntries(d) : db::favouriteEntriesContaining(d, f);
}

namespace {

// The row's report copy: empty when there is no row or no file name; a refused name throws.
fs::path fileOfRow(const std::optional<db::FavouriteRow>& row, const fs::path& dataFolder) {
  if (!row || row->fileName.empty()) return {};
  if (!IsPlainFileName(row->fileName)) throw std::runtime_error(RefusedFileMessage(row->entry, row->fileName));
  return FavouritesFolder(dataFolder) / row->fileName;
}

}  // namespace

fs::path FavouriteFile(db::Database& d, const fs::path& dataFolder, std::string_view entry) {
  UpgradeFavourites(d, dataFolder);
  return fileOfRow(db::favourite(d, entry), dataFolder);
}

fs::path WriteBlankPage(const fs::path& dataFolder) {
  std::error_code ec;
  fs::create_directories(FavouritesFolder(dataFolder), ec);
  fs::path p = FavouritesFolder(dataFolder) / "123.htm";
  // The blank page only clears the view; when it cannot be written the view keeps its page.
  static_cast<void>(WriteBytes(p, ""));
  return p;
}

DeleteResult DeleteFavourite(db::Database& d, const fs::path& dataFolder, std::string_view entry) {
  DeleteResult r;
  UpgradeFavourites(d, dataFolder);
  const auto row = db::favourite(d, entry);
  fs::path file;
  try {
    file = fileOfRow(row, dataFolder);
  } catch (const std::runtime_error& e) {
    r.notice = e.what();  // the row goes; whatever its name points at is left alone
  }
  // A copy another entry still names stays with that entry.
  const bool shared = !file.empty() && db::favouriteFileUsedByOther(d, row->fileName, entry);
  r.rows = db::deleteFavourite(d, entry);
  std::error_code ec;
  if (r.rows > 0 && !file.empty() && !shared) fs::remove(file, ec);
  r.blankPage = WriteBlankPage(dataFolder);
  return r;
}

int DeleteFavouritesOfSurname(db::Database& d, const fs::path& dataFolder, std::string_view surname) {
  UpgradeFavourites(d, dataFolder);
  const int n = db::deleteFavouritesOfSurname(d, text::removeSpaces(surname));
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
    } catch (const std::exception& e) {  // a busy or unreadable database: this name failed
      r.error = e.what();
    }
    if (r.added) {
      ++out.added;
      continue;
    }
    if (out.failed++ == 0)
      out.firstError = r.error.empty() ? "名字  " + n + "  没有加入自选列表" : r.error;
  }
  return out;
}

}  // namespace navrelo::names
