// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tables of newdata.dll. Names and columns are the program's own (Chinese names; the
// reference tables use pinyin abbreviations). Jet types map to SQLite as
// Text/Memo -> TEXT, Long/Double -> INTEGER, OLE -> BLOB, AutoNumber -> INTEGER PRIMARY KEY.
//
//   生成名字  ID, 名字 (UNIQUE), 汉字拼音, 汉字五行, 汉字笔画, 康熙笔画, 五格, 评分, 模式, 姓氏
//   自选列表  ID, 名字 (UNIQUE), 文件名, 姓氏
//   字典      id, zi, py, wubi, bushou, bihua, pinyin, jijie, xiangjie
//   诗词      ID, 朝代, 诗人, 诗名, 诗句
//   N81       num, yy, jx, "as", content
//   SC        title, yy, jx, content, jcy, jx1, cgy, jx2, rjgx, jx3, xg
//   姓氏起源  姓氏, 内容 (BLOB: a CompressedBlock of GBK HTML), ID
//   排除汉字  id, 汉字, 姓氏
//
// Tests of any subsystem can get a working database with:
//   auto d = db::Database::open(tmpdir / "newdata.dll");  db::createSchema(d);
#include <optional>

#include "db/database.h"

namespace navrelo::db {

// Creates every table and index that does not exist yet (idempotent). The reference tables
// are created empty; the data generator fills them at build time.
void createSchema(Database& db);

// The names of the tables above, in creation order.
const std::vector<std::string>& tableNames();

// True when every table above exists in db.
bool hasFullSchema(Database& db);

// The tables the user fills (names, favourites, excluded characters): what a repair carries over
// from a damaged file.
const std::vector<std::string>& userTableNames();

// Brings a database written by an older version up to the schema above: the unique key on the
// favourite's entry (自选列表.名字), keeping the first row of an entry listed twice. Returns true
// when something was changed; throws DbError when the change cannot be written.
bool upgradeSchema(Database& db);

// The checks cheap enough for every open: every table present, the unique index that keeps a
// name stored once, and the reference tables with their rows (N81 81, SC 125; 字典, 诗词 and
// 姓氏起源 not empty). Returns the first problem in words, nullopt when all hold. Throws DbError
// when the file cannot be read at all.
std::optional<std::string> schemaProblem(Database& db);

}  // namespace navrelo::db
