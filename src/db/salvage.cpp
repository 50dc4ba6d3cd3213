// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/salvage.h"

#include <sqlite3.h>

#include <limits>
#include <memory>
#include <optional>

namespace navrelo::db {

namespace {

// Wraps a name in double quotes and doubles any quote inside it, so that a table or column name is
// read as an identifier and never as SQL; for example a"b becomes "a""b".
std::string sqlName(const std::string& name) {
  std::string q = "\"";
  for (char c : name) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

// Deleters for unique_ptr, so that the damaged file's connection and its statements are released
// on every return path of the copy.
struct Closer {
  void operator()(sqlite3* h) const { sqlite3_close_v2(h); }
};
struct Finalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Handle = std::unique_ptr<sqlite3, Closer>;
using Stmt = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Returns null instead of throwing: a damaged file may fail to prepare even a simple query, and
// the copy then records the loss and goes on.
Stmt prepare(sqlite3* h, const std::string& sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return nullptr;
  }
  return Stmt(s);
}

// Column names of `table` in that file, bound as a parameter; an empty list when the statement
// cannot be prepared or the table does not exist.
std::vector<std::string> columnsOf(sqlite3* h, const std::string& table) {
  std::vector<std::string> cols;
  Stmt st = prepare(h, "SELECT name FROM pragma_table_info(?)");
  if (!st) return cols;
  sqlite3_bind_text(st.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(st.get()) == SQLITE_ROW)
    cols.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
  return cols;
}

// First column of the first row, or nullopt when the query cannot be prepared or yields no row
// (for example, a read error on a damaged page).
std::optional<int64_t> single(sqlite3* h, const std::string& sql) {
  Stmt st = prepare(h, sql);
  if (!st || sqlite3_step(st.get()) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(st.get(), 0);
}

SalvagedTable copyTable(sqlite3* from, Database& into, const std::string& table) {
  SalvagedTable out{table};
  // Read before copying and used only to size the loss; on a damaged file it may be wrong or
  // missing.
  const auto known = single(from, "SELECT count(*) FROM " + sqlName(table));
  // Copies only the columns both sides have, matched case-insensitively and kept in the target's
  // order and spelling.
  std::vector<std::string> target = columnsOf(into.handle(), table), source = columnsOf(from, table), cols;
  for (const auto& c : target)
    for (const auto& s : source)
      if (sqlite3_stricmp(c.c_str(), s.c_str()) == 0) cols.push_back(c);
  // Nothing can be mapped, so the whole table counts as lost: its count when it could be read,
  // otherwise -1.
  if (cols.empty()) {
    out.lost = known.value_or(-1);
    return out;
  }
  std::string list, marks;
  for (size_t i = 0; i < cols.size(); ++i) {
    list += (i ? "," : "") + sqlName(cols[i]);
    marks += i ? ",?" : "?";
  }
  // NOT INDEXED walks the table's own tree, so a damaged index cannot hide rows. The `rowid > ?`
  // bound lets each pass restart just behind the last row read.
  Stmt read = prepare(from, "SELECT rowid," + list + " FROM " + sqlName(table) +
                                " NOT INDEXED WHERE rowid > ? ORDER BY rowid");
  if (!read) {
    out.lost = known.value_or(-1);
    return out;
  }
  auto write = into.prepare("INSERT OR IGNORE INTO " + sqlName(table) + "(" + list + ") VALUES (" + marks + ")");
  // The highest rowid bounds the probing; when it cannot be read, only the gap limit ends the
  // loop.
  const auto last = single(from, "SELECT max(rowid) FROM " + sqlName(table) + " NOT INDEXED");
  // Starts below every possible rowid so that the first pass also reads negative rowids.
  int64_t after = std::numeric_limits<int64_t>::min();
  int64_t rowsRead = 0;
  bool skipped = false;
  int64_t gap = 1;
  while (true) {
    sqlite3_reset(read.get());
    sqlite3_bind_int64(read.get(), 1, after);
    int rc;
    bool progressed = false;
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
      after = sqlite3_column_int64(read.get(), 0);
      for (int i = 0; i < static_cast<int>(cols.size()); ++i)
        sqlite3_bind_value(write.handle(), i + 1, sqlite3_column_value(read.get(), i + 1));
      out.kept += write.run();  // a name stored twice (a damaged unique key) is kept once
      write.reset(true);
      ++rowsRead;
      progressed = true;
    }
    // Any result other than SQLITE_DONE means a step failed, usually on a damaged page.
    if (rc == SQLITE_DONE) break;
    // An unreadable stretch: probe further and further ahead for the next readable row.
    skipped = true;
    // The gap doubles while probes find nothing. After a failure behind row 100 the probes
    // continue after 101, then 103, 107, 115 and so on; any row read resets the gap to 1.
    gap = progressed ? 1 : gap * 2;
    // No row has been read yet, so probing starts from rowid 0.
    if (after == std::numeric_limits<int64_t>::min()) after = 0;
    // Gives up once the gap passes 2^40 or the probe has reached the last known rowid.
    if (gap > (int64_t{1} << 40) || (last && after >= *last)) break;
    after += gap;
  }
  // A count read from a damaged file is only trusted when it says more rows exist than were
  // read; after a skipped stretch with no such count the loss is not known, never "0".
  if (!skipped) out.lost = 0;
  else if (known && *known > rowsRead) out.lost = *known - rowsRead;
  else out.lost = -1;
  return out;
}

}  // namespace

// Opens the damaged file read-only; when that fails, each table is reported as {name, 0 kept, -1
// lost}. All tables are copied inside one transaction on `into`, committed only after the last
// one.
std::vector<SalvagedTable> copyReadableRows(const std::filesystem::path& damaged, Database& into,
                                            const std::vector<std::string>& tables) {
  std::vector<SalvagedTable> out;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(damaged.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  Handle from(raw);
  if (rc != SQLITE_OK) {
    for (const auto& t : tables) out.push_back({t, 0, -1});
    return out;
  }
  auto tx = into.transaction();
  for (const auto& t : tables) out.push_back(copyTable(from.get(), into, t));
  tx.commit();
  return out;
}

}  // namespace navrelo::db
