// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes accepted names into 生成名字 during a run. A name is stored at most once (whatever
// its mode or surname): the UNIQUE index on 名字 with INSERT OR IGNORE says it directly.
// Inserts are grouped in transactions committed every `commitEvery` attempts and at the end,
// so a run is fast and a killed process keeps every name committed before the kill.
#include <functional>
#include <optional>

#include "db/database.h"
#include "db/name_record.h"
#include "db/statements.h"

namespace navrelo::generation {

class NameWriter {
 public:
  explicit NameWriter(db::Database& db, int commitEvery = 256);
  ~NameWriter();  // commits what is pending; never throws
  NameWriter(const NameWriter&) = delete;
  NameWriter& operator=(const NameWriter&) = delete;

  // True when the record was new. Throws db::DbError when the database fails.
  bool store(const db::NameRecord& record);
  // Marks one attempt as done; commits when commitEvery attempts have passed since the last.
  void attemptDone();
  // Commits the open transaction, if any.
  void commit();

  int stored() const { return stored_; }
  // Called after every commit with the number of names stored so far (progress, tests).
  std::function<void(int stored)> onCommit;

 private:
  db::Database& db_;
  db::NameInserter inserter_;
  std::optional<db::Transaction> tx_;
  int commitEvery_;
  int sinceCommit_ = 0;
  int stored_ = 0;
};

}  // namespace navrelo::generation
