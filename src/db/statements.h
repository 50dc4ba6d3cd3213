// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statement catalogue of newdata.dll: one function per statement the program issues.
// Every value is bound as a parameter, so a surname, name or search text holding ' % " ; or _
// is plain data and never widens a query or a DELETE. "Contains" searches keep the meaning of
// `like '%text%'` (case-insensitive for ASCII letters) with the text matched literally.
// Lists sorted "by 评分 desc" break ties by insertion order, so they are stable.
//
// All functions throw DbError on a database failure (see database.h). Lookups of one row
// return std::nullopt (or "") when nothing matches.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "db/name_record.h"

namespace navrelo::db {

// ---------------- 生成名字 ----------------

// Duplicate check: is a row with this full name stored (whatever its mode or surname)?
bool nameExists(Database& db, std::string_view fullName);
// Stores the record unless a row with the same 名字 exists (INSERT OR IGNORE on the UNIQUE
// index). Returns true when a row was inserted.
bool insertName(Database& db, const NameRecord& r);
// Inserts many records in one transaction; returns how many were new.
int insertNames(Database& db, const std::vector<NameRecord>& rs);
// Reusable form for long runs: prepare once, call insert() per record (wrap in a Transaction
// for speed).
class NameInserter {
 public:
  explicit NameInserter(Database& db);
  bool insert(const NameRecord& r);

 private:
  Statement st_;
};

// The name queries the program runs, prepared and bound, for reading row by row with
// readName. Score order is 评分 descending, ties in insertion order; table order reads the
// table as it lies (no index), for callers that sort what they keep themselves.
enum class NameOrder { Score, Table };
// 姓氏 = surname.
Statement selectNamesOfSurname(Database& db, std::string_view surname, NameOrder order = NameOrder::Score);
// 姓氏 = surname and 模式 = mode, in score order.
Statement selectNamesOfSurnameAndMode(Database& db, std::string_view surname, std::string_view mode);
// The super filter's selection: 评分 > minScore, the surname, and — when modeContains is
// given — 模式 like '%modeContains%'.
Statement selectNamesAboveScore(Database& db, int minScore, std::string_view surname,
                                std::optional<std::string_view> modeContains, NameOrder order = NameOrder::Score);
// Reads the current row of one of the statements above into r, reusing r's buffers.
void readName(const Statement& st, NameRecord& r);
// The current row as views into the statement's own buffers: valid until the next step. The
// caller holds the connection (DatabaseLock) for as long as it reads rows this way.
void readNameView(const Statement& st, NameView& v);

// The same queries read whole.
// All names of a surname, by score descending.
std::vector<NameRecord> namesOfSurname(Database& db, std::string_view surname);
// Names of a surname produced by one mode ("明星", "高分", …), by score descending.
std::vector<NameRecord> namesOfSurnameAndMode(Database& db, std::string_view surname, std::string_view mode);
// Super filter: score > minScore, the surname, and — when modeContains is given — 模式 like
// '%modeContains%'; by score descending.
std::vector<NameRecord> namesAboveScore(Database& db, int minScore, std::string_view surname,
                                        std::optional<std::string_view> modeContains = std::nullopt);
// Deletes the generated names of exactly this surname; returns the number removed.
int deleteNamesOfSurname(Database& db, std::string_view surname);
// Number of stored names (all surnames).
int64_t countNames(Database& db);

// ---------------- 自选列表 (favourites) ----------------

struct FavouriteRow {
  int64_t id = 0;
  std::string entry;     // 名字: full name + "_" + spaced readings
  std::string fileName;  // 文件名: the saved report, named after the name itself
  std::string surname;   // 姓氏: the surname of the name (empty in rows of older versions)
};
// The entry text the favourites table stores for a name: name + "_" + readings.
inline std::string favouriteEntry(std::string_view fullName, std::string_view spacedReadings) {
  return std::string(fullName) + "_" + std::string(spacedReadings);
}
// Stores the row unless the entry is listed already (the entry is a unique key); true when a
// row was inserted.
bool insertFavourite(Database& db, std::string_view entry, std::string_view fileName, std::string_view surname = {});
// Distinct entries, in the order they were first added.
std::vector<std::string> favouriteEntries(Database& db);
// Distinct entries whose text contains `text`.
std::vector<std::string> favouriteEntriesContaining(Database& db, std::string_view text);
std::optional<FavouriteRow> favourite(Database& db, std::string_view entry);
int deleteFavourite(Database& db, std::string_view entry);
int deleteFavouritesContaining(Database& db, std::string_view text);
int deleteFavouritesOfSurname(Database& db, std::string_view surname);
// Rows without a surname (written by older versions), in ID order.
std::vector<FavouriteRow> favouritesWithoutSurname(Database& db);
void updateFavourite(Database& db, int64_t id, std::string_view fileName, std::string_view surname);
// True when a row of another entry uses the file.
bool favouriteFileUsedByOther(Database& db, std::string_view fileName, std::string_view entry);

// ---------------- 诗词 (poems) ----------------

struct PoemRow {
  int64_t id = 0;
  std::string dynasty;  // 朝代
  std::string poet;     // 诗人
  std::string title;    // 诗名
  std::string text;     // 诗句: one line, sentences ending "，" and "。"
};
// Distinct poets / titles in the order of the table (poems are stored dynasty by dynasty).
std::vector<std::string> poets(Database& db);
std::vector<std::string> poetsOfDynasty(Database& db, std::string_view dynasty);
std::vector<std::string> poetsByDynastyContaining(Database& db, std::string_view text);
std::vector<std::string> titlesOfPoet(Database& db, std::string_view poet);
std::vector<std::string> titlesByPoetContaining(Database& db, std::string_view text);
// select * from 诗词 where 诗名 = title
std::vector<PoemRow> poemsWithTitle(Database& db, std::string_view title);
// select * from 诗词 where 诗名 like 'title%' and 诗人 like '%poet%'
std::vector<PoemRow> poemsByTitlePrefixAndPoet(Database& db, std::string_view titlePrefix, std::string_view poet);
// The first poem by ID whose 诗句 contains `text` (matched literally).
std::optional<PoemRow> firstPoemContaining(Database& db, std::string_view text);

// ---------------- N81 and SC ----------------

struct N81Row {
  std::string num, yy, jx, as, content;
};
struct ScRow {
  std::string title, yy, jx, content, jcy, jx1, cgy, jx2, rjgx, jx3, xg;
};
// select * from N81 where num = number (as decimal text); nullopt above 81.
std::optional<N81Row> n81Row(Database& db, int number);
std::vector<N81Row> allN81(Database& db);  // in table order (1 … 81)
// select * from SC where title = 天+人+地 elements, e.g. "木火土"; nullopt when an element is
// missing.
std::optional<ScRow> scRow(Database& db, std::string_view title);
std::vector<ScRow> allSc(Database& db);  // in table order

// ---------------- 字典 and 姓氏起源 ----------------

struct DictRow {
  int64_t id = 0;
  std::string zi, py, wubi, bushou;
  int bihua = 0;
  std::string pinyin, jijie, xiangjie;
};
std::optional<DictRow> dictRow(Database& db, std::string_view character);
// The dictionary page of a character: "<html>" + jijie + CR LF + xiangjie + "</html>", or ""
// when the character has no row or both texts are empty.
std::string dictPage(Database& db, std::string_view character);

// Raw 内容 bytes (a CompressedBlock) of the surname's row, "" when there is none.
std::string surnameOriginBlock(Database& db, std::string_view surname);
// The surname's origin as UTF-8 HTML (the inflated GBK text decoded); "" when there is no row
// or the stored block is damaged. Spaces in the surname are removed first.
std::string surnameOriginText(Database& db, std::string_view surname);

}  // namespace navrelo::db
