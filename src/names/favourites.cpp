#include "names/favourites.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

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
        if (file != row.fileName && !row.fileName.empty()) {
          std::error_code ec;
          if (fs::exists(folder / row.fileName, ec) && !fs::exists(folder / file, ec)) {
            auto bytes = app::readWholeFile(folder / row.fileName);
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
  } catch (const db::DbError&) {
    // An older list stays readable as it is; the upgrade is tried again at the next open.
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
  bool inserted = false;
  try {
    // A second add would only list the same entry twice in the table.
    if (db::favourite(*ctx.db, res.entry)) {
      res.added = res.alreadyThere = true;
      res.message = "名字  " + name + "  已在自选列表中";
      return res;
    }
    inserted = db::insertFavourite(*ctx.db, res.entry, fileName, surnameOf(name, ctx.surname));
  } catch (const db::DbError& e) {
    res.error = e.what();
  }
  if (!inserted) {
    // The same name added before keeps its copy.
    if (!db::favourite(*ctx.db, res.entry)) fs::remove(res.file, ec);
    return res;
  }
  res.added = true;
  res.message = "名字  " + name + "  加入成功！";
  return res;
}

std::vector<std::string> FavouriteEntries(db::Database& d, std::string_view surnameFilter) {
  std::string f = text::removeSpaces(surnameFilter);
  try {
    return f.empty() ? db::favouriteEntries(d) : db::favouriteEntriesContaining(d, f);
  } catch (const db::DbError&) {
    return {};
  }
}

fs::path FavouriteFile(db::Database& d, const fs::path& dataFolder, std::string_view entry) {
  UpgradeFavourites(d, dataFolder);
  try {
    if (auto row = db::favourite(d, entry))
      if (!row->fileName.empty()) return FavouritesFolder(dataFolder) / row->fileName;
  } catch (const db::DbError&) {
  }
  return {};
}

fs::path WriteBlankPage(const fs::path& dataFolder) {
  std::error_code ec;
  fs::create_directories(FavouritesFolder(dataFolder), ec);
  fs::path p = FavouritesFolder(dataFolder) / "123.htm";
  // The blank page only clears the view; when it cannot be written the view keeps its page.
  static_cast<void>(WriteBytes(p, ""));
  return p;
}

fs::path DeleteFavourite(db::Database& d, const fs::path& dataFolder, std::string_view entry) {
  fs::path file = FavouriteFile(d, dataFolder, entry);
  try {
    // A copy another entry still names stays with that entry.
    const bool shared = !file.empty() && db::favouriteFileUsedByOther(d, file.filename().string(), entry);
    db::deleteFavourite(d, entry);
    std::error_code ec;
    if (!file.empty() && !shared) fs::remove(file, ec);
  } catch (const db::DbError&) {
  }
  return WriteBlankPage(dataFolder);
}

int DeleteFavouritesOfSurname(db::Database& d, const fs::path& dataFolder, std::string_view surname) {
  int n = 0;
  UpgradeFavourites(d, dataFolder);
  try {
    n = db::deleteFavouritesOfSurname(d, text::removeSpaces(surname));
  } catch (const db::DbError&) {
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

int AddAllToFavourites(const numerology::ReportContext& ctx, const std::vector<std::string>& names,
                       const CancelToken& cancel) {
  int added = 0;
  for (const auto& n : names) {
    if (cancel.cancelled()) break;
    if (text::removeSpaces(n).empty()) continue;
    if (AddToFavourites(ctx, n).added) ++added;
  }
  return added;
}

}  // namespace navrelo::names
