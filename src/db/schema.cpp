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

void createSchema(Database& db) { db.exec(kSchema); }

const std::vector<std::string>& tableNames() {
  static const std::vector<std::string> names = {"生成名字", "自选列表", "字典",     "诗词",
                                                 "N81",      "SC",       "姓氏起源", "排除汉字"};
  return names;
}

bool hasFullSchema(Database& db) {
  for (const auto& t : tableNames())
    if (!db.hasTable(t)) return false;
  return true;
}

}  // namespace navrelo::db
