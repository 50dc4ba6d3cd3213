#include "names/favourites.h"

#include "db/statements.h"
#include "names/export.h"
#include "numerology/characters.h"
#include "text/utf8.h"

namespace navrelo::names {

namespace fs = std::filesystem;

fs::path FavouritesFolder(const fs::path& dataFolder) { return dataFolder / "自选列表"; }

AddResult AddToFavourites(const numerology::ReportContext& ctx, std::string_view fullName, std::string readings) {
  AddResult res;
  std::string name = text::removeSpaces(fullName);
  if (readings.empty()) readings = numerology::PinyinOf(name, true);
  std::error_code ec;
  fs::path folder = FavouritesFolder(ctx.dataFolder);
  fs::create_directories(folder, ec);
  std::string fileName = readings + ".htm";
  const auto report = numerology::WriteScoreReport(ctx, name);
  res.entry = db::favouriteEntry(name, readings);
  res.file = folder / fileName;
  if (!report || !report->written || !ctx.db) return res;
  const numerology::ScoreReport& rep = *report;
  fs::copy_file(rep.full, res.file, fs::copy_options::overwrite_existing, ec);
  bool inserted = false;
  if (!ec && text::length(res.entry) <= kFavouriteEntryLimit && text::length(fileName) <= kFavouriteEntryLimit) {
    try {
      inserted = db::insertFavourite(*ctx.db, res.entry, fileName);
    } catch (const db::DbError&) {
    }
  }
  if (!inserted) {
    // Another entry may still use this file (same readings); keep it in that case.
    bool shared = false;
    try {
      auto st = ctx.db->prepare("SELECT 1 FROM 自选列表 WHERE 文件名 = ? LIMIT 1");
      st.bind(1, fileName);
      shared = st.step();
    } catch (const db::DbError&) {
    }
    if (!shared) fs::remove(res.file, ec);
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
  std::error_code ec;
  if (!file.empty()) fs::remove(file, ec);
  try {
    db::deleteFavourite(d, entry);
  } catch (const db::DbError&) {
  }
  return WriteBlankPage(dataFolder);
}

int DeleteFavouritesOfSurname(db::Database& d, const fs::path& dataFolder, std::string_view surname) {
  int n = 0;
  std::string s = text::removeSpaces(surname);
  try {
    n = db::deleteFavouritesContaining(d, s);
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
