#pragma once
// The tables of newdata.dll. Names and columns are the program's own (Chinese names; the
// reference tables use pinyin abbreviations). Jet types map to SQLite as
// Text/Memo -> TEXT, Long/Double -> INTEGER, OLE -> BLOB, AutoNumber -> INTEGER PRIMARY KEY.
//
//   生成名字  ID, 名字 (UNIQUE), 汉字拼音, 汉字五行, 汉字笔画, 康熙笔画, 五格, 评分, 模式, 姓氏
//   自选列表  ID, 名字, 文件名, 姓氏
//   字典      id, zi, py, wubi, bushou, bihua, pinyin, jijie, xiangjie
//   诗词      ID, 朝代, 诗人, 诗名, 诗句
//   N81       num, yy, jx, "as", content
//   SC        title, yy, jx, content, jcy, jx1, cgy, jx2, rjgx, jx3, xg
//   姓氏起源  姓氏, 内容 (BLOB: a CompressedBlock of GBK HTML), ID
//   排除汉字  id, 汉字, 姓氏
//
// Tests of any subsystem can get a working database with:
//   auto d = db::Database::open(tmpdir / "newdata.dll");  db::createSchema(d);
#include "db/database.h"

namespace navrelo::db {

// Creates every table and index that does not exist yet (idempotent). The reference tables
// are created empty; the data generator fills them at build time.
void createSchema(Database& db);

// The names of the tables above, in creation order.
const std::vector<std::string>& tableNames();

// True when every table above exists in db.
bool hasFullSchema(Database& db);

}  // namespace navrelo::db
