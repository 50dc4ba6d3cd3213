// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A thin RAII layer over sqlite3 for newdata.dll.
//
//   db::Database d = db::Database::open(path);          // throws db::DbError on failure
//   auto st = d.prepare("SELECT 名字, 评分 FROM 生成名字 WHERE 姓氏 = ?");
//   st.bind(1, surname);                                 // values are always bound, never pasted
//   while (st.step()) use(st.text(0), st.integer(1));    // or st.text("名字")
//   { auto tx = d.transaction(); ...; tx.commit(); }     // rolls back unless committed
//
// Every failure throws DbError (a std::runtime_error). A busy database and a full disk read as
// "数据库正忙，请稍后再试" and "磁盘空间不足". The functions above this layer hand it on as a
// value (failureOf) or let it reach the edge (a window handler, a command), which reports it:
// a failed query is never read as an empty result. Reading a NULL column gives "" / 0.
//
// Threads: a connection is opened in serialized mode, so it may be shared; a Statement belongs
// to one thread at a time. Background work that runs many statements should hold a lock around
// its use of a shared connection (DatabaseLock) or open its own connection on the same file —
// the file runs in WAL mode with a busy timeout, so several connections coexist.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "domain/result.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_mutex;

namespace navrelo::db {

class DbError : public std::runtime_error {
 public:
  explicit DbError(const std::string& what, int code = 0) : std::runtime_error(what), code_(code) {}
  // SQLite's result code (primary part), 0 when the failure did not come from SQLite.
  int code() const { return code_; }
  bool busy() const;  // another connection held the lock beyond the busy timeout
  bool full() const;  // the disk is full
  // The file is damaged (a malformed page, not a database): the message then names the file
  // and the repair command (damageMessage), and callers never read the failure as "no rows".
  bool damaged() const;

 private:
  int code_ = 0;
};

// The failure as a value for the functions that return Result: damage, a busy database, or
// any other failure of the file, with the message as it is.
Error failureOf(const DbError& e);

// "数据库已损坏：<file>（<detail>）。请运行 navrelo init --repair": the one wording of damage,
// for a read that meets a malformed page and for the checks at open.
std::string damageMessage(const std::filesystem::path& file, std::string_view detail);

// How long a connection waits for another one's lock before it gives up.
inline constexpr int kBusyTimeoutMs = 5000;

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);  // prepares; throws DbError
  Statement(Statement&& o) noexcept;
  Statement& operator=(Statement&& o) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Parameters are numbered from 1 (SQLite's "?" order).
  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
  Statement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
  Statement& bind(int index, int value) { return bind(index, static_cast<int64_t>(value)); }
  Statement& bind(int index, int64_t value);
  Statement& bind(int index, double value);
  Statement& bindBlob(int index, std::string_view bytes);
  Statement& bindNull(int index);
  // Binds the values to ?1, ?2, … in order.
  template <class... T>
  Statement& bindAll(const T&... values) {
    int i = 0;
    (bind(++i, values), ...);
    return *this;
  }

  // Advances to the next row: true when a row is available, false when done.
  bool step();
  // Runs to completion (INSERT/UPDATE/DELETE); returns the number of rows changed.
  int run();
  // Makes the statement ready to run again; keeps the bindings unless clear is true.
  void reset(bool clearBindings = false);

  int columnCount() const;
  std::string columnName(int col) const;
  int columnIndex(std::string_view name) const;  // throws DbError for an unknown name
  bool isNull(int col) const;
  std::string text(int col) const;    // numbers as decimal text, NULL as ""
  int64_t integer(int col) const;
  double real(int col) const;
  std::string blob(int col) const;    // raw bytes
  std::string text(std::string_view name) const { return text(columnIndex(name)); }
  int64_t integer(std::string_view name) const { return integer(columnIndex(name)); }
  std::string blob(std::string_view name) const { return blob(columnIndex(name)); }

  sqlite3_stmt* handle() const { return st_; }

 private:
  void check(int rc, const char* what) const;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* st_ = nullptr;
};

class Database;

// BEGIN IMMEDIATE … COMMIT; the destructor rolls back when commit() was not reached.
class Transaction {
 public:
  explicit Transaction(Database& db);
  Transaction(Transaction&& o) noexcept;
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();
  void commit();

 private:
  Database* db_;
};

class Database {
 public:
  enum class Mode { ReadWriteCreate, ReadWrite, ReadOnly };

  // Opens (or creates) the file. ReadWrite connections switch to WAL journaling and get a busy
  // timeout; ReadOnly connections leave the file untouched.
  static Database open(const std::filesystem::path& file, Mode mode = Mode::ReadWriteCreate);
  // A private in-memory database (tests, scratch work).
  static Database memory();

  Database(Database&& o) noexcept;
  Database& operator=(Database&& o) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  Statement prepare(std::string_view sql) { return Statement(db_, sql); }
  // Runs fixed SQL text (several statements allowed). Never build this text from values.
  void exec(std::string_view sql);
  Transaction transaction() { return Transaction(*this); }

  int64_t lastInsertId() const;
  int changes() const;
  bool hasTable(std::string_view name);
  const std::filesystem::path& path() const { return path_; }
  sqlite3* handle() const { return db_; }

 private:
  Database(sqlite3* db, std::filesystem::path p) : db_(db), path_(std::move(p)) {}
  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
};

// Holds a connection's own mutex for a scope. Every SQLite call on a serialized connection
// takes that mutex; inside the scope the calls re-enter it held by this thread instead of
// locking it anew, so a long read row by row costs one lock, not one per column read. Other
// threads using the same connection wait for the scope to end.
class DatabaseLock {
 public:
  explicit DatabaseLock(Database& db);
  ~DatabaseLock();
  DatabaseLock(const DatabaseLock&) = delete;
  DatabaseLock& operator=(const DatabaseLock&) = delete;

 private:
  sqlite3_mutex* m_;
};

// Tests make chosen statements fail: while one is alive, a statement whose SQL the rule
// accepts fails at its prepare or its first step with the SQLite result code the rule returns
// (SQLITE_IOERR, SQLITE_CORRUPT, …; 0 lets it run), as the file itself would make it fail.
enum class FaultAt { Prepare, Step };
class ScopedReadFault {
 public:
  using Rule = std::function<int(std::string_view sql, FaultAt at)>;
  explicit ScopedReadFault(Rule rule);
  // Every statement whose SQL contains `sqlPart` fails with `code` at `at`.
  ScopedReadFault(std::string sqlPart, int code, FaultAt at = FaultAt::Step);
  ~ScopedReadFault();
  ScopedReadFault(const ScopedReadFault&) = delete;
  ScopedReadFault& operator=(const ScopedReadFault&) = delete;

 private:
  Rule previous_;
};

// LIKE pattern text for "contains" searches: escapes \ % _ so that a typed value is matched
// literally. Use with  `col LIKE '%' || ? || '%' ESCAPE '\'`.
std::string likeEscape(std::string_view value);

}  // namespace navrelo::db
