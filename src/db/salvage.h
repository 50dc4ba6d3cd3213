// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading what can still be read from a damaged newdata.dll.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "db/database.h"

namespace navrelo::db {

struct SalvagedTable {
  std::string table;
  int64_t kept = 0;  // rows copied (a row whose name was already there is not counted)
  int64_t lost = 0;  // rows known to exist that could not be read (-1: some could not be read,
                     // how many is not known)
};

// Copies every readable row of `tables` from the damaged file into the same tables of `into`
// (the columns both have; a row whose name is already there is skipped). Rows are read along
// each table's own tree, never through an index, in key order; a stretch of unreadable pages is
// stepped over and the reading goes on behind it. A table that cannot be read at all counts as
// lost. Never throws for the damaged side; a failed write to `into` throws DbError.
std::vector<SalvagedTable> copyReadableRows(const std::filesystem::path& damaged, Database& into,
                                            const std::vector<std::string>& tables);

}  // namespace navrelo::db
