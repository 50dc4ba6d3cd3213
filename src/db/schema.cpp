// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/schema.h"

namespace navrelo::db {

namespace {
// Fixed DDL text only; nothing here is ever built from values.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS 生成名字 (
  ID INTEGER PRIMARY KEY,
  名字 TEXT NOT NULL,
  汉字拼音 TEXT NOT NULL DEFAULT '',
  汉字五行 TEXT NOT NULL DEFAULT '',
  汉字笔画 TEXT NOT NULL DEFAULT '',
  康熙笔画 TEXT NOT NULL DEFAULT '',
  五格 TEXT NOT NULL DEFAULT '',
  评分 INTEGER NOT NULL DEFAULT 0,
  模式 TEXT NOT NULL DEFAULT '',
  姓氏 TEXT NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX IF NOT EXISTS 生成名字_名字 ON 生成名字(名字);
CREATE INDEX IF NOT EXISTS 生成名字_姓氏 ON 生成名字(姓氏, 评分);
CREATE TABLE IF NOT EXISTS 自选列表 (
  ID INTEGER PRIMARY KEY,
  名字 TEXT,
  文件名 TEXT,
  姓氏 TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS 自选列表_名字 ON 自选列表(名字);
CREATE TABLE IF NOT EXISTS 字典 (
  id INTEGER,
  zi TEXT,
  py TEXT,
  wubi TEXT,
  bushou TEXT,
  bihua INTEGER,
  pinyin TEXT,
  jijie TEXT,
  xiangjie TEXT
);
CREATE INDEX IF NOT EXISTS 字典_zi ON 字典(zi);
CREATE TABLE IF NOT EXISTS 诗词 (
  ID INTEGER,
  朝代 TEXT,
  诗人 TEXT,
  诗名 TEXT,
  诗句 TEXT
);
CREATE INDEX IF NOT EXISTS 诗词_诗人 ON 诗词(诗人);
CREATE INDEX IF NOT EXISTS 诗词_诗名 ON 诗词(诗名);
CREATE TABLE IF NOT EXISTS N81 (
  num TEXT,
  yy TEXT,
  jx TEXT,
  "as" TEXT,
  content TEXT
);
CREATE TABLE IF NOT EXISTS SC (
  title TEXT,
  yy TEXT,
  jx TEXT,
  content TEXT,
  jcy TEXT,
  jx1 TEXT,
  cgy TEXT,
  jx2 TEXT,
  rjgx TEXT,
  jx3 TEXT,
  xg TEXT
);
CREATE TABLE IF NOT EXISTS 姓氏起源 (
  姓氏 TEXT,
  内容 BLOB,
  ID INTEGER
);
CREATE INDEX IF NOT EXISTS 姓氏起源_姓氏 ON 姓氏起源(姓氏);
CREATE TABLE IF NOT EXISTS 排除汉字 (
  id INTEGER PRIMARY KEY,
  汉字 TEXT,
  姓氏 TEXT
);
)sql";
}  // namespace

// Every statement uses IF NOT EXISTS, so on an existing file only the missing tables and indexes
// are added; tables that already exist keep their columns.
void createSchema(Database& db) { db.exec(kSchema); }

// A function-local static, built once on first use; the returned reference stays valid for the
// program's lifetime. The order follows kSchema.
const std::vector<std::string>& tableNames() {
  static const std::vector<std::string> names = {"生成名字", "自选列表", "字典",     "诗词",
                                                 "N81",      "SC",       "姓氏起源", "排除汉字"};
  return names;
}

// Stops at the first missing table.
bool hasFullSchema(Database& db) {
  for (const auto& t : tableNames())
    if (!db.hasTable(t)) return false;
  return true;
}

// The subset of tableNames() that the salvage copies; reference tables are not in it.
const std::vector<std::string>& userTableNames() {
  static const std::vector<std::string> names = {"生成名字", "自选列表", "排除汉字"};
  return names;
}

namespace {

// Looks for any unique index on 生成名字 whose only column is 名字, whatever its name. An index over
// (名字, another column) does not count, because the column list must equal exactly {"名字"}.
bool hasUniqueNameIndex(Database& db) {
  auto list = db.prepare("SELECT name FROM pragma_index_list('生成名字') WHERE \"unique\" = 1");
  while (list.step()) {
    // A fresh statement for each index found, with the index name bound as a parameter.
    auto cols = db.prepare("SELECT name FROM pragma_index_info(?)");
    cols.bind(1, list.text(0));
    std::vector<std::string> names;
    while (cols.step()) names.push_back(cols.text(0));
    if (names == std::vector<std::string>{"名字"}) return true;
  }
  return false;
}

// Checks the name only, not the columns of the index.
bool hasIndex(Database& db, const char* name) {
  auto st = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
  st.bind(1, name);
  return st.step();
}

}  // namespace

// The named index doubles as the marker that this upgrade has already run: when it exists, nothing
// is touched and false is returned.
bool upgradeSchema(Database& db) {
  if (hasIndex(db, "自选列表_名字")) return false;
  // Folders of older versions may list a favourite twice (two adds racing, or an older add that
  // did not look first): one row per entry stays, the first one added.
  auto tx = db.transaction();
  // Keeps the lowest ID for each 名字 and deletes the rest. For example, IDs 3, 7 and 9 holding one
  // entry leave only 3. Rows whose 名字 is NULL are left alone. This must run before the unique
  // index is created, because creating a unique index over duplicates fails.
  db.exec(
      "DELETE FROM 自选列表 WHERE 名字 IS NOT NULL AND ID NOT IN "
      "(SELECT MIN(ID) FROM 自选列表 WHERE 名字 IS NOT NULL GROUP BY 名字)");
  db.exec("CREATE UNIQUE INDEX IF NOT EXISTS 自选列表_名字 ON 自选列表(名字)");
  tx.commit();
  return true;
}

// The checks run in a fixed order: tables, then the name index, then row counts. Only the first
// failure is reported.
std::optional<std::string> schemaProblem(Database& db) {
  for (const auto& t : tableNames())
    if (!db.hasTable(t)) return "数据库缺少数据表 " + t;
  if (!hasUniqueNameIndex(db)) return std::string("数据表 生成名字 缺少名字的唯一索引");
  // Fixed statements per table: table names are never pasted from values.
  struct Rows {
    const char* table;
    const char* sql;
    int64_t expected;  // exact count, or -1: at least one row
  };
  static const Rows rules[] = {
      {"N81", "SELECT count(*) FROM N81", 81},
      {"SC", "SELECT count(*) FROM SC", 125},
      {"字典", "SELECT count(*) FROM (SELECT 1 FROM 字典 LIMIT 1)", -1},
      {"诗词", "SELECT count(*) FROM (SELECT 1 FROM 诗词 LIMIT 1)", -1},
      {"姓氏起源", "SELECT count(*) FROM (SELECT 1 FROM 姓氏起源 LIMIT 1)", -1},
  };
  for (const auto& r : rules) {
    auto st = db.prepare(r.sql);
    // A statement that yields no row is treated as 0 rows.
    const int64_t n = st.step() ? st.integer(0) : 0;
    if (r.expected < 0 && n == 0) return std::string("数据表 ") + r.table + " 是空的";
    // For example, SC holding 120 rows gives "数据表 SC 应有 125 行，实有 120 行".
    if (r.expected >= 0 && n != r.expected)
      return std::string("数据表 ") + r.table + " 应有 " + std::to_string(r.expected) + " 行，实有 " + std::to_string(n) +
             " 行";
  }
  return std::nullopt;
}

}  // namespace navrelo::db
