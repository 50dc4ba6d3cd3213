// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes accepted names into 生成名字 during a run. A name is stored at most once (whatever
// its mode or surname): the UNIQUE index on 名字 with INSERT OR IGNORE says it directly.
//
// Inserts are grouped in batches: a transaction is committed once it holds `batchRows` rows or
// has been open `batchTime`, whichever comes first, and at the end. So the cost of a commit is
// spread over many rows on a long run, while a killed process still keeps every name committed
// before the kill and loses at most the batch in flight (at most batchRows rows, and never more
// than batchTime of work). For the run the connection checkpoints its WAL only every few
// thousand pages instead of every commit's worth, and once at the end; its page cache grows with
// the name index, whose pages the duplicate checks read at random.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "db/database.h"
#include "db/name_record.h"
#include "db/statements.h"

namespace navrelo::generation {

class NameWriter {
 public:
  explicit NameWriter(db::Database& db, int batchRows = 20000,
                      std::chrono::milliseconds batchTime = std::chrono::milliseconds(250));
  ~NameWriter();  // commits what is pending and restores the connection's settings; never throws
  NameWriter(const NameWriter&) = delete;
  NameWriter& operator=(const NameWriter&) = delete;

  // True when the record was new. Throws db::DbError when the database fails.
  bool store(const db::NameRecord& record);
  // Marks one attempt as done; commits a batch that is full or old enough.
  void attemptDone();
  // Commits the open transaction, if any.
  void commit();

  int stored() const { return stored_; }
  // Called after every commit with the number of names stored so far (progress, tests).
  std::function<void(int stored)> onCommit;

 private:
  void growCache();

  db::Database& db_;
  db::NameInserter inserter_;
  std::optional<db::Transaction> tx_;
  int batchRows_;
  std::chrono::milliseconds batchTime_;
  std::chrono::steady_clock::time_point opened_;
  int inBatch_ = 0;     // rows given to store() in the open transaction
  int sinceClock_ = 0;  // attempts since the clock was last read
  int stored_ = 0;
  int64_t rowsKnown_ = 0;  // rows the name index holds, about
  int64_t cacheKiB_ = 0;   // the page cache set for the run; 0: the connection's own
  int64_t savedCache_ = 0, ownKiB_ = 0, savedAutoCheckpoint_ = 0;
};

}  // namespace navrelo::generation
