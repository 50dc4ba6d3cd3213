// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reference rows as every open checks them (N81 81 rows, SC 125, one row each in 字典, 诗词 and
// 姓氏起源), for a hand-made newdata.dll that commands and first starts are to accept.
#include <filesystem>
#include <fstream>

#include "app/app_data.h"
#include "db/compressed_block.h"
#include "db/database.h"
#include "db/schema.h"
#include "support/temp_folder.h"

namespace navrelo::tests {

inline void fillReferenceTables(db::Database& d) {
  d.exec("INSERT INTO 字典(id, zi, jijie) VALUES (1, '张', '<br>张')");
  d.exec("INSERT INTO 诗词(ID, 朝代, 诗人, 诗名, 诗句) VALUES (1, '唐', '李白', '静夜思', '床前明月光')");
  d.exec("INSERT INTO 姓氏起源(姓氏, ID) VALUES ('张', 1)");
  d.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 81) INSERT INTO N81(num) SELECT i FROM n");
  d.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 125) INSERT INTO SC(title) SELECT i FROM n");
}

// A data folder under `root` (vaviza/data) holding a new database with the schema and the
// reference rows, open for the test to add its names.
inline db::Database makeDataFolder(const std::filesystem::path& root) {
  const auto data = root / "vaviza" / "data";
  std::filesystem::create_directories(data);
  auto d = db::Database::open(data / "newdata.dll");
  db::createSchema(d);
  fillReferenceTables(d);
  return d;
}

// A carried folder at `at` as the program finds beside it: a small database with the full schema
// and its reference rows as the compressed block, and the surname-origin page.
inline std::filesystem::path makeCarriedFolder(const std::filesystem::path& at) {
  std::filesystem::create_directories(at);
  const std::filesystem::path scratch = at / "scratch.db";
  {
    auto d = db::Database::open(scratch);
    d.exec("PRAGMA journal_mode=DELETE");
    db::createSchema(d);
    fillReferenceTables(d);
  }
  std::ofstream(at / app::kCarriedDatabase, std::ios::binary) << db::deflateBlock(slurp(scratch));
  std::filesystem::remove(scratch);
  std::ofstream(at / "姓氏起源.htm", std::ios::binary) << "<html>origins</html>";
  return at;
}

}  // namespace navrelo::tests
