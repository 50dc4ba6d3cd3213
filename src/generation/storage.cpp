// SPDX-License-Identifier: GPL-3.0-or-later
#include "generation/storage.h"

#include <algorithm>

namespace navrelo::generation {

namespace {

// WAL pages between automatic checkpoints during a run (SQLite's default is 1000): a
// checkpoint copies back pages that later commits write again, so fewer of them do less work.
constexpr int64_t kRunAutoCheckpoint = 16000;
// Bytes of name index per stored name, about (a short UTF-8 key, its rowid, page slack), and
// the most the run's page cache may take.
constexpr int64_t kIndexBytesPerName = 48;
constexpr int64_t kMaxCacheKiB = 256 * 1024;
// Attempts between two readings of the clock: reading it costs more than an attempt's check.
constexpr int kClockEvery = 32;

int64_t pragma(db::Database& db, const char* sql) {
  auto st = db.prepare(sql);
  return st.step() ? st.integer(0) : 0;
}

}  // namespace

NameWriter::NameWriter(db::Database& db, int batchRows, std::chrono::milliseconds batchTime)
    : db_(db), inserter_(db), batchRows_(std::max(1, batchRows)), batchTime_(batchTime) {
  savedCache_ = pragma(db_, "PRAGMA cache_size");
  ownKiB_ = savedCache_ < 0 ? -savedCache_ : savedCache_ * pragma(db_, "PRAGMA page_size") / 1024;
  savedAutoCheckpoint_ = pragma(db_, "PRAGMA wal_autocheckpoint");
  db_.exec("PRAGMA wal_autocheckpoint=" + std::to_string(kRunAutoCheckpoint));
  rowsKnown_ = pragma(db_, "SELECT coalesce(max(rowid), 0) FROM 生成名字");
  growCache();
}

NameWriter::~NameWriter() {
  try {
    commit();
  } catch (const db::DbError&) {
    // A destructor cannot report; dropping the open transaction rolls the unsaved rows back.
    tx_.reset();
  }
  try {
    // The run's WAL goes back into the file once, here, instead of in pieces during the run;
    // a reader still busy with it makes this do what it can, the next checkpoint the rest.
    db_.exec("PRAGMA wal_checkpoint(PASSIVE)");
    db_.exec("PRAGMA wal_autocheckpoint=" + std::to_string(savedAutoCheckpoint_));
    db_.exec("PRAGMA cache_size=" + std::to_string(savedCache_));
  } catch (const db::DbError&) {
    // Settings of a connection that failed: nothing is lost, the next open starts afresh.
  }
}

// The cache holds the name index as it grows, so a duplicate check reads its pages from memory
// rather than from the file. Memory is taken only as pages are read.
void NameWriter::growCache() {
  const int64_t want = std::min(kMaxCacheKiB, (rowsKnown_ + batchRows_) * kIndexBytesPerName / 1024 + 8192);
  if (want <= std::max(cacheKiB_, ownKiB_)) return;
  // Doubling: a few PRAGMAs over a run of any length.
  cacheKiB_ = std::min(kMaxCacheKiB, std::max(want, cacheKiB_ * 2));
  db_.exec("PRAGMA cache_size=-" + std::to_string(cacheKiB_));
}

bool NameWriter::store(const db::NameRecord& record) {
  if (!tx_) {
    tx_.emplace(db_);
    opened_ = std::chrono::steady_clock::now();
  }
  const bool added = inserter_.insert(record);
  ++inBatch_;
  if (added) ++stored_, ++rowsKnown_;
  return added;
}

void NameWriter::attemptDone() {
  if (!tx_) return;
  if (inBatch_ >= batchRows_) return commit();
  if (++sinceClock_ < kClockEvery) return;
  sinceClock_ = 0;
  if (std::chrono::steady_clock::now() - opened_ >= batchTime_) commit();
}

void NameWriter::commit() {
  inBatch_ = 0;
  sinceClock_ = 0;
  if (!tx_) return;
  tx_->commit();
  tx_.reset();
  growCache();
  if (onCommit) onCommit(stored_);
}

}  // namespace navrelo::generation
