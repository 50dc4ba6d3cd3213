// SPDX-License-Identifier: GPL-3.0-or-later
#include "generation/storage.h"

namespace navrelo::generation {

NameWriter::NameWriter(db::Database& db, int commitEvery)
    : db_(db), inserter_(db), commitEvery_(commitEvery > 0 ? commitEvery : 1) {}

NameWriter::~NameWriter() {
  try {
    commit();
  } catch (const db::DbError&) {
    // A destructor cannot report; dropping the open transaction rolls the unsaved rows back.
    tx_.reset();
  }
}

bool NameWriter::store(const db::NameRecord& record) {
  if (!tx_) tx_.emplace(db_);
  const bool added = inserter_.insert(record);
  if (added) ++stored_;
  return added;
}

void NameWriter::attemptDone() {
  if (++sinceCommit_ >= commitEvery_) commit();
}

void NameWriter::commit() {
  sinceCommit_ = 0;
  if (!tx_) return;
  tx_->commit();
  tx_.reset();
  if (onCommit) onCommit(stored_);
}

}  // namespace navrelo::generation
