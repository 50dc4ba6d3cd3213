// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/statements.h"

#include <sqlite3.h>

#include "db/compressed_block.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace navrelo::db {

namespace {

// The order here fixes the indexes that readName and readNameView use (0 名字 … 6 评分 … 8 姓氏);
// changing it means changing both readers.
constexpr const char* kNameColumns = "名字, 汉字拼音, 汉字五行, 汉字笔画, 康熙笔画, 五格, 评分, 模式, 姓氏";

// Appends an empty record and fills it in place, one per row, until the statement has no more
// rows.
std::vector<NameRecord> readNames(Statement& st) {
  std::vector<NameRecord> out;
  while (st.step()) readName(st, out.emplace_back());
  return out;
}

std::vector<std::string> readTexts(Statement& st) {
  std::vector<std::string> out;
  while (st.step()) out.push_back(st.text(0));
  return out;
}

// Binds the arguments in order from parameter 1 and returns the first column of every row.
template <class... T>
std::vector<std::string> texts(Database& db, const std::string& sql, const T&... v) {
  auto st = db.prepare(sql);
  st.bindAll(v...);
  return readTexts(st);
}

// Column order ID, 朝代, 诗人, 诗名, 诗句, as in every poem SELECT below.
PoemRow readPoem(const Statement& st) {
  return {st.integer(0), st.text(1), st.text(2), st.text(3), st.text(4)};
}

N81Row readN81(const Statement& st) { return {st.text(0), st.text(1), st.text(2), st.text(3), st.text(4)}; }

// Eleven columns, in the order of kScColumns.
ScRow readSc(const Statement& st) {
  return {st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5),
          st.text(6), st.text(7), st.text(8), st.text(9), st.text(10)};
}

// The parameter order differs from kNameColumns (名字, then 姓氏, then 模式 …); bindName must follow
// this order.
constexpr const char* kInsertName =
    "INSERT OR IGNORE INTO 生成名字(名字,姓氏,模式,汉字拼音,汉字五行,汉字笔画,康熙笔画,五格,评分) "
    "VALUES (?,?,?,?,?,?,?,?,?)";

void bindName(Statement& st, const NameRecord& r) {
  st.bindAll(r.name, r.surname, r.mode, r.pinyin, r.elements, r.strokes, r.kangxi, r.grids, r.score);
}

}  // namespace

// ---- 生成名字 ----

bool nameExists(Database& db, std::string_view fullName) {
  // An exact match on 名字; mode and surname are not consulted.
  auto st = db.prepare("SELECT 1 FROM 生成名字 WHERE 名字 = ?");
  st.bind(1, fullName);
  return st.step();
}

// Prepares the statement on each call; run() reports the rows changed, which is 0 when the UNIQUE
// index made the insert be ignored.
bool insertName(Database& db, const NameRecord& r) {
  auto st = db.prepare(kInsertName);
  bindName(st, r);
  return st.run() > 0;
}

// The statement is prepared once here and reused by every insert() call.
NameInserter::NameInserter(Database& db) : st_(db.prepare(kInsertName)) {}

bool NameInserter::insert(const NameRecord& r) {
  // Resets before binding, so that the previous run's state does not carry over; on a fresh
  // statement this does nothing harmful.
  st_.reset(true);
  bindName(st_, r);
  return st_.run() > 0;
}

// A name repeated within `rs` is stored once and counted once, because the second insert is
// ignored.
int insertNames(Database& db, const std::vector<NameRecord>& rs) {
  auto tx = db.transaction();
  NameInserter ins(db);
  int n = 0;
  for (const auto& r : rs) n += ins.insert(r) ? 1 : 0;
  tx.commit();
  return n;
}

// A NULL column gives a null pointer and therefore an empty string. The length is taken after the
// text, so it is the byte count of that UTF-8 text.
void readName(const Statement& st, NameRecord& r) {
  sqlite3_stmt* h = st.handle();
  auto col = [h](int i, std::string& out) {
    const unsigned char* t = sqlite3_column_text(h, i);
    out.assign(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(h, i)));
  };
  col(0, r.name);
  col(1, r.pinyin);
  col(2, r.elements);
  col(3, r.strokes);
  col(4, r.kangxi);
  col(5, r.grids);
  // A NULL score reads as 0.
  r.score = sqlite3_column_int(h, 6);
  col(7, r.mode);
  col(8, r.surname);
}

// The views point into the statement's row, so they must be copied (NameView::copyTo) before the
// next step or reset.
void readNameView(const Statement& st, NameView& v) {
  sqlite3_stmt* h = st.handle();
  auto col = [h](int i) {
    // One call into the statement per column; the value's text and length are then read
    // without taking the connection's mutex again (the caller holds it: DatabaseLock).
    sqlite3_value* val = sqlite3_column_value(h, i);
    const unsigned char* t = sqlite3_value_text(val);
    // A NULL column gives an empty view.
    if (!t) return std::string_view();
    return std::string_view(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(val)));
  };
  v.name = col(0);
  v.pinyin = col(1);
  v.elements = col(2);
  v.strokes = col(3);
  v.kangxi = col(4);
  v.grids = col(5);
  v.score = sqlite3_value_int(sqlite3_column_value(h, 6));
  v.mode = col(7);
  v.surname = col(8);
}

// Table order adds NOT INDEXED, so the surname index is not used and rows come in the order the
// table holds them, with no ORDER BY.
Statement selectNamesOfSurname(Database& db, std::string_view surname, NameOrder order) {
  auto st = db.prepare(std::string("SELECT ") + kNameColumns + " FROM 生成名字" +
                       (order == NameOrder::Table ? " NOT INDEXED WHERE 姓氏 = ?" : " WHERE 姓氏 = ? ORDER BY 评分 DESC, ID"));
  st.bind(1, surname);
  return st;
}

Statement selectNamesOfSurnameAndMode(Database& db, std::string_view surname, std::string_view mode) {
  auto st = db.prepare(std::string("SELECT ") + kNameColumns +
                       " FROM 生成名字 WHERE 姓氏 = ? AND 模式 = ? ORDER BY 评分 DESC, ID");
  st.bindAll(surname, mode);
  return st;
}

// `评分 > ?` is strict: minScore 90 leaves out names scoring exactly 90. Parameter 3 exists only
// when modeContains is given.
Statement selectNamesAboveScore(Database& db, int minScore, std::string_view surname,
                                std::optional<std::string_view> modeContains, NameOrder order) {
  std::string sql = std::string("SELECT ") + kNameColumns + " FROM 生成名字" +
                    (order == NameOrder::Table ? " NOT INDEXED" : "") + " WHERE 评分 > ? AND 姓氏 = ?";
  // An empty modeContains makes the pattern '%%', which matches any 模式 that is not NULL.
  if (modeContains) sql += " AND 模式 LIKE '%' || ? || '%' ESCAPE '\\'";
  if (order == NameOrder::Score) sql += " ORDER BY 评分 DESC, ID";
  auto st = db.prepare(sql);
  st.bindAll(minScore, surname);
  // The text is escaped so that % and _ in it match only themselves, under the backslash escape
  // declared in the SQL.
  if (modeContains) st.bind(3, likeEscape(*modeContains));
  return st;
}

std::vector<NameRecord> namesOfSurname(Database& db, std::string_view surname) {
  auto st = selectNamesOfSurname(db, surname);
  return readNames(st);
}

std::vector<NameRecord> namesOfSurnameAndMode(Database& db, std::string_view surname, std::string_view mode) {
  auto st = selectNamesOfSurnameAndMode(db, surname, mode);
  return readNames(st);
}

std::vector<NameRecord> namesAboveScore(Database& db, int minScore, std::string_view surname,
                                        std::optional<std::string_view> modeContains) {
  auto st = selectNamesAboveScore(db, minScore, surname, modeContains);
  return readNames(st);
}

int deleteNamesOfSurname(Database& db, std::string_view surname) {
  auto st = db.prepare("DELETE FROM 生成名字 WHERE 姓氏 = ?");
  st.bind(1, surname);
  return st.run();
}

// COUNT(*) always yields one row, so step() is not checked here.
int64_t countNames(Database& db) {
  auto st = db.prepare("SELECT COUNT(*) FROM 生成名字");
  st.step();
  return st.integer(0);
}

// ---- 自选列表 ----

bool insertFavourite(Database& db, std::string_view entry, std::string_view fileName, std::string_view surname) {
  // One statement, so that two processes adding the same name store one row even in a file
  // whose unique key could not be added yet.
  auto st = db.prepare(
      "INSERT OR IGNORE INTO 自选列表(名字,文件名,姓氏) SELECT ?1,?2,?3 "
      "WHERE NOT EXISTS (SELECT 1 FROM 自选列表 WHERE 名字 = ?1)");
  // ?1 appears twice in the SQL but is bound once. The NOT EXISTS test guards files that lack the
  // unique index, and OR IGNORE guards files that have it.
  st.bindAll(entry, fileName, surname);
  return st.run() > 0;
}

// GROUP BY folds an entry listed twice into one result, and MIN(ID) orders the list by each
// entry's first addition.
std::vector<std::string> favouriteEntries(Database& db) {
  return texts(db, "SELECT 名字 FROM 自选列表 GROUP BY 名字 ORDER BY MIN(ID)");
}

std::vector<std::string> favouriteEntriesContaining(Database& db, std::string_view text) {
  return texts(db,
               "SELECT 名字 FROM 自选列表 WHERE 名字 LIKE '%' || ? || '%' ESCAPE '\\' "
               "GROUP BY 名字 ORDER BY MIN(ID)",
               likeEscape(text));
}

// When an entry is listed more than once, the row with the lowest ID is returned.
std::optional<FavouriteRow> favourite(Database& db, std::string_view entry) {
  auto st = db.prepare("SELECT ID, 名字, 文件名, 姓氏 FROM 自选列表 WHERE 名字 = ? ORDER BY ID");
  st.bind(1, entry);
  if (!st.step()) return std::nullopt;
  return FavouriteRow{st.integer(0), st.text(1), st.text(2), st.text(3)};
}

// Removes every row of the entry, including duplicates, and returns how many were removed.
int deleteFavourite(Database& db, std::string_view entry) {
  auto st = db.prepare("DELETE FROM 自选列表 WHERE 名字 = ?");
  st.bind(1, entry);
  return st.run();
}

int deleteFavouritesContaining(Database& db, std::string_view text) {
  auto st = db.prepare("DELETE FROM 自选列表 WHERE 名字 LIKE '%' || ? || '%' ESCAPE '\\'");
  st.bind(1, likeEscape(text));
  return st.run();
}

int deleteFavouritesOfSurname(Database& db, std::string_view surname) {
  auto st = db.prepare("DELETE FROM 自选列表 WHERE 姓氏 = ?");
  st.bind(1, surname);
  return st.run();
}

std::vector<FavouriteRow> favouritesWithoutSurname(Database& db) {
  // Treats both NULL and '' as missing.
  auto st = db.prepare("SELECT ID, 名字, 文件名, 姓氏 FROM 自选列表 WHERE 姓氏 IS NULL OR 姓氏 = '' ORDER BY ID");
  std::vector<FavouriteRow> out;
  while (st.step()) out.push_back(FavouriteRow{st.integer(0), st.text(1), st.text(2), st.text(3)});
  return out;
}

// An ID that matches no row changes nothing, and the row count from run() is not used.
void updateFavourite(Database& db, int64_t id, std::string_view fileName, std::string_view surname) {
  auto st = db.prepare("UPDATE 自选列表 SET 文件名 = ?, 姓氏 = ? WHERE ID = ?");
  st.bindAll(fileName, surname, id);
  st.run();
}

// Rows of the same entry do not count, so an entry's own file is not reported as shared; LIMIT 1
// stops at the first other user.
bool favouriteFileUsedByOther(Database& db, std::string_view fileName, std::string_view entry) {
  auto st = db.prepare("SELECT 1 FROM 自选列表 WHERE 文件名 = ? AND 名字 <> ? LIMIT 1");
  st.bindAll(fileName, entry);
  return st.step();
}

// ---- 诗词 ----

std::vector<std::string> poets(Database& db) {
  // Ordering each poet by the first rowid where they appear keeps the table's order.
  return texts(db, "SELECT 诗人 FROM 诗词 GROUP BY 诗人 ORDER BY MIN(rowid)");
}

std::vector<std::string> poetsOfDynasty(Database& db, std::string_view dynasty) {
  return texts(db, "SELECT 诗人 FROM 诗词 WHERE 朝代 = ? GROUP BY 诗人 ORDER BY MIN(rowid)", dynasty);
}

std::vector<std::string> poetsByDynastyContaining(Database& db, std::string_view text) {
  return texts(db,
               "SELECT 诗人 FROM 诗词 WHERE 朝代 LIKE '%' || ? || '%' ESCAPE '\\' "
               "GROUP BY 诗人 ORDER BY MIN(rowid)",
               likeEscape(text));
}

std::vector<std::string> titlesOfPoet(Database& db, std::string_view poet) {
  return texts(db, "SELECT 诗名 FROM 诗词 WHERE 诗人 = ? GROUP BY 诗名 ORDER BY MIN(rowid)", poet);
}

std::vector<std::string> titlesByPoetContaining(Database& db, std::string_view text) {
  return texts(db,
               "SELECT 诗名 FROM 诗词 WHERE 诗人 LIKE '%' || ? || '%' ESCAPE '\\' "
               "GROUP BY 诗名 ORDER BY MIN(rowid)",
               likeEscape(text));
}

std::vector<PoemRow> poemsWithTitle(Database& db, std::string_view title) {
  auto st = db.prepare("SELECT ID, 朝代, 诗人, 诗名, 诗句 FROM 诗词 WHERE 诗名 = ? ORDER BY rowid");
  st.bind(1, title);
  std::vector<PoemRow> out;
  while (st.step()) out.push_back(readPoem(st));
  return out;
}

// Both texts are escaped. The title is matched as a prefix and the poet anywhere in 诗人, so an
// empty poet matches any 诗人 that is not NULL.
std::vector<PoemRow> poemsByTitlePrefixAndPoet(Database& db, std::string_view titlePrefix, std::string_view poet) {
  auto st = db.prepare(
      "SELECT ID, 朝代, 诗人, 诗名, 诗句 FROM 诗词 WHERE 诗名 LIKE ? || '%' ESCAPE '\\' "
      "AND 诗人 LIKE '%' || ? || '%' ESCAPE '\\' ORDER BY rowid");
  st.bindAll(likeEscape(titlePrefix), likeEscape(poet));
  std::vector<PoemRow> out;
  while (st.step()) out.push_back(readPoem(st));
  return out;
}

// ID is not a key in 诗词, so several rows may share it; rowid decides between them.
std::optional<PoemRow> firstPoemContaining(Database& db, std::string_view text) {
  auto st = db.prepare(
      "SELECT ID, 朝代, 诗人, 诗名, 诗句 FROM 诗词 WHERE 诗句 LIKE '%' || ? || '%' ESCAPE '\\' "
      "ORDER BY ID, rowid LIMIT 1");
  st.bind(1, likeEscape(text));
  if (!st.step()) return std::nullopt;
  return readPoem(st);
}

// ---- N81, SC ----

namespace {

constexpr const char* kN81Columns = "SELECT num, yy, jx, \"as\", content FROM N81";
constexpr const char* kScColumns = "SELECT title, yy, jx, content, jcy, jx1, cgy, jx2, rjgx, jx3, xg FROM SC";

// Binds `key` to parameter 1 and reads only the first row; the return type follows from what
// `read` returns.
template <class Read, class Key>
auto firstRow(Database& db, const std::string& sql, Read read, const Key& key) -> std::optional<decltype(read(std::declval<Statement&>()))> {
  auto st = db.prepare(sql);
  st.bind(1, key);
  if (!st.step()) return std::nullopt;
  return read(st);
}

template <class Read>
auto allRows(Database& db, const std::string& sql, Read read) {
  auto st = db.prepare(sql);
  std::vector<decltype(read(st))> out;
  while (st.step()) out.push_back(read(st));
  return out;
}

}  // namespace

// num is a TEXT column, so the number is bound as decimal text: 7 becomes "7". A stored value
// written differently, such as "07", would not match.
std::optional<N81Row> n81Row(Database& db, int number) {
  return firstRow(db, std::string(kN81Columns) + " WHERE num = ?", readN81, std::to_string(number));
}

std::vector<N81Row> allN81(Database& db) { return allRows(db, std::string(kN81Columns) + " ORDER BY rowid", readN81); }

std::optional<ScRow> scRow(Database& db, std::string_view title) {
  return firstRow(db, std::string(kScColumns) + " WHERE title = ?", readSc, title);
}

std::vector<ScRow> allSc(Database& db) { return allRows(db, std::string(kScColumns) + " ORDER BY rowid", readSc); }

// ---- 字典, 姓氏起源 ----

std::optional<DictRow> dictRow(Database& db, std::string_view character) {
  // When a character has several rows, ORDER BY id picks the lowest id; bihua is narrowed to int.
  auto st = db.prepare(
      "SELECT id, zi, py, wubi, bushou, bihua, pinyin, jijie, xiangjie FROM 字典 WHERE zi = ? ORDER BY id");
  st.bind(1, character);
  if (!st.step()) return std::nullopt;
  DictRow r;
  r.id = st.integer(0);
  r.zi = st.text(1);
  r.py = st.text(2);
  r.wubi = st.text(3);
  r.bushou = st.text(4);
  r.bihua = static_cast<int>(st.integer(5));
  r.pinyin = st.text(6);
  r.jijie = st.text(7);
  r.xiangjie = st.text(8);
  return r;
}

// For example, jijie "a" with an empty xiangjie gives "<html>a\r\n</html>".
std::string dictPage(Database& db, std::string_view character) {
  auto r = dictRow(db, character);
  if (!r || (r->jijie.empty() && r->xiangjie.empty())) return {};
  return "<html>" + r->jijie + "\r\n" + r->xiangjie + "</html>";
}

std::string surnameOriginBlock(Database& db, std::string_view surname) {
  // The first row by ID wins when a surname is stored more than once; the BLOB bytes are returned
  // unchanged.
  auto st = db.prepare("SELECT 内容 FROM 姓氏起源 WHERE 姓氏 = ? ORDER BY ID");
  st.bind(1, text::removeSpaces(surname));
  if (!st.step()) return {};
  return st.blob(0);
}

std::string surnameOriginText(Database& db, std::string_view surname) {
  // An empty inflate result, whether there is no row or the block is damaged, skips the GBK
  // decoding and yields "".
  std::string gbk = inflateBlockOrEmpty(surnameOriginBlock(db, surname));
  return gbk.empty() ? std::string() : text::gbkToUtf8(gbk);
}

}  // namespace navrelo::db
