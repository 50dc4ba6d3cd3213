// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Favourites: a row in 自选列表 (entry "name_readings", the name's surname) and a copy of the
// name's full report in the folder 自选列表 of the data folder, named after the name itself so
// that names which read alike (张子涵, 张梓涵) keep their own reports.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "app/cancel.h"
#include "domain/result.h"
#include "numerology/score_report.h"

namespace navrelo::names {

struct AddResult {
  bool added = false;            // the name is a favourite now (new row or kept row)
  bool alreadyThere = false;     // it was one before: its report was refreshed, no second row
  std::string entry;             // 名字 as stored
  std::filesystem::path file;    // the saved report
  std::string message;           // "名字  " + name + "  加入成功！", or "…已在自选列表中" when alreadyThere
  std::string error;             // not added: why, in words naming the cause (never empty then)
  Cause cause = Cause::Failed;   // not added: what kind of failure (Damaged: offer the repair)
};

// The entry of 名字 holds at most this many characters; a longer one fails like the INSERT.
inline constexpr size_t kFavouriteEntryLimit = 50;

std::filesystem::path FavouritesFolder(const std::filesystem::path& dataFolder);

// A stored 文件名 is used only when it is a plain file name inside 自选列表: not empty, no "/" or
// "\\", not "." or "..", no control character. Any other value (an absolute path, "../../x") is
// refused and reported, never followed, copied or deleted.
bool IsPlainFileName(std::string_view fileName);
// "自选名字 <entry> 的报告文件名 “…” 不在自选列表文件夹内，已拒绝使用"
std::string RefusedFileMessage(std::string_view entry, std::string_view fileName);

// Writes the report quietly, copies mzpf.htm to 自选列表/<name>.htm and inserts the row with
// the name's surname; a failed write adds nothing, a failed insert removes the copy. A name
// that is already a favourite keeps its one row and gets its report refreshed. `readings`
// are the spaced readings (PinyinOf with spacing); empty: computed from the name.
AddResult AddToFavourites(const numerology::ReportContext& ctx, std::string_view fullName, std::string readings = {});

// The functions below return the failure of the database (db::failureOf: a damaged page, a
// full disk, a read-only or busy file) as a value: a failure is never read as an empty list or
// a done deletion.

// Entries of the list: those containing the surname filter (spaces removed), all when empty.
Result<std::vector<std::string>> FavouriteEntries(db::Database& d, std::string_view surnameFilter);
// The saved report of an entry; empty when the entry has no row. A row's file name that is not
// a plain name fails with RefusedFileMessage and Cause::BadInput (the stored value cannot be
// honoured; the database itself is sound).
Result<std::filesystem::path> FavouriteFile(db::Database& d, const std::filesystem::path& dataFolder,
                                            std::string_view entry);
struct DeleteResult {
  std::filesystem::path blankPage;  // the empty 123.htm
  int rows = 0;                     // rows removed
  std::string notice;               // a report copy left in place, and why ("" when none)
};
// "删除": deletes every row with that entry and its own report copy (a refused file name is left
// alone and named in `notice`); writes the empty 123.htm.
Result<DeleteResult> DeleteFavourite(db::Database& d, const std::filesystem::path& dataFolder, std::string_view entry);
// "删除本姓氏下所有自选名字": the rows whose surname is `surname` (李张伟 stays when 张 is
// cleared); the files stay. Returns the number of rows removed.
Result<int> DeleteFavouritesOfSurname(db::Database& d, const std::filesystem::path& dataFolder,
                                      std::string_view surname);
std::string DeleteFavouritesQuestion(std::string_view surname);
// Rows written by older versions (no surname, one copy per reading) get their surname and a copy
// of their own; copies no row names any more go. A row whose file name is refused (see
// IsPlainFileName) gets its surname only: its file is neither copied nor removed. Cheap when
// there is nothing to do; the functions above call it. A failed read of the rows is a failure;
// a write the database refuses (a read-only file) leaves the older rows as they are, readable,
// to be upgraded at a later open.
Result<void> UpgradeFavourites(db::Database& d, const std::filesystem::path& dataFolder);
// The empty page shown after a deletion.
std::filesystem::path WriteBlankPage(const std::filesystem::path& dataFolder);
// Caption of the "删除" menu item: "删除 " + the entry up to and including its first "_".
std::string DeleteMenuCaption(std::string_view entry);

}  // namespace navrelo::names

namespace navrelo::names {

// What a batch added and what it could not add, the first cause named.
struct BatchAddResult {
  int added = 0;   // favourites now, new or kept
  int failed = 0;
  Error first;  // why the first failed name was not added, with its cause
};
// "批量加入自选": every listed name (non-empty) added without confirmation, in list order.
// `cancel` stops between names.
BatchAddResult AddAllToFavourites(const numerology::ReportContext& ctx, const std::vector<std::string>& names,
                                  const CancelToken& cancel = {});
inline constexpr const char* kBatchAddQuestion = "将所有筛选结果加入自选，建议筛选好后再执行，否则将导致自选列表名字太多";
inline constexpr const char* kBatchAddDone = "批量加入自选成功　　";
inline constexpr const char* kExportDone = "导出成功　　";

}  // namespace navrelo::names
