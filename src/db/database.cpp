// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/database.h"
#include "db/database_file.h"
#include "db/threads.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>

namespace navrelo::db {

namespace {

// Extended result codes are enabled at open, so the low byte is masked out to get the primary
// code.
bool isDamage(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

// Causes the user can act on are told in words alone; others keep the failing call's name.
bool inWords(int code) {
  // This is the same set of codes that describe turns into a sentence for the user.
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY: return true;
    default: return false;
  }
}

// Falls back to kDatabaseFile when there is no connection or SQLite reports an empty file name.
std::string fileOf(sqlite3* db) {
  const char* f = db ? sqlite3_db_filename(db, "main") : nullptr;
  return f && *f ? std::string(f) : std::string(kDatabaseFile);
}

// The cause in the user's words where there is one the user can act on.
std::string describe(int code, const char* sqliteText, sqlite3* db = nullptr) {
  // Damage is checked first, so its message names the file and the repair command.
  if (isDamage(code)) return damageMessage(fileOf(db), sqliteText);
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "数据库正忙，请稍后再试";
    case SQLITE_FULL: return "磁盘空间不足";
    case SQLITE_READONLY: return std::string("数据库无法写入（") + sqliteText + "）";
    case SQLITE_IOERR: return "无法读写数据库文件 " + fileOf(db) + "（磁盘读写错误：" + sqliteText + "）";
    default: return sqliteText;
  }
}

// For causes in inWords, the message drops the `what` prefix.
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
  if (!db) throw DbError(what + ": no connection");
  const int code = sqlite3_extended_errcode(db);
  if (inWords(code)) throw DbError(describe(code, sqlite3_errmsg(db), db), code & 0xff);
  throw DbError(what + ": " + describe(code, sqlite3_errmsg(db)), code & 0xff);
}

// The injected faults of ScopedReadFault. `armed` keeps the check off the path of every step
// when no test has set a rule.
std::atomic<bool> faultArmed{false};
std::mutex faultMutex;
// A function-local static, read and written only under faultMutex.
ScopedReadFault::Rule& faultRule() {
  static ScopedReadFault::Rule rule;
  return rule;
}

int injectedFault(std::string_view sql, FaultAt at) {
  // A relaxed load is enough for this flag; the rule itself is read under the mutex.
  if (!faultArmed.load(std::memory_order_relaxed)) return 0;
  ScopedReadFault::Rule rule;
  {
    std::lock_guard<std::mutex> lk(faultMutex);
    // The rule is copied under the lock, so a scope that ends concurrently cannot destroy it
    // mid-call.
    rule = faultRule();
  }
  // Called outside the lock: a rule that holds one thread's read open leaves the others' alone.
  return rule ? rule(sql, at) : 0;
}

// A statement fails at its first step, before any row: the caller could take rows read before
// the failure for the whole answer only if it ignored the failure.
int injectedStepFault(sqlite3_stmt* st) {
  // sqlite3_stmt_busy is true after a row has been stepped and before a reset, so only the first
  // step of each run is checked.
  if (!faultArmed.load(std::memory_order_relaxed) || !st || sqlite3_stmt_busy(st)) return 0;
  const char* sql = sqlite3_sql(st);
  return injectedFault(sql ? sql : "", FaultAt::Step);
}

[[noreturn]] void failInjected(sqlite3* db, int code, const char* what) {
  // An injected code leaves no error on the connection, so the text comes from sqlite3_errstr.
  const char* text = sqlite3_errstr(code);
  if (inWords(code)) throw DbError(describe(code, text, db), code & 0xff);
  throw DbError(std::string(what) + ": " + text, code & 0xff);
}

}  // namespace

// The previous rule is kept, so nested scopes restore in reverse order.
ScopedReadFault::ScopedReadFault(Rule rule) {
  std::lock_guard<std::mutex> lk(faultMutex);
  previous_ = std::move(faultRule());
  faultRule() = std::move(rule);
  faultArmed = static_cast<bool>(faultRule());
}

// For example, ("生成名字", SQLITE_CORRUPT) makes every step of a statement naming that table throw a
// damage error.
ScopedReadFault::ScopedReadFault(std::string sqlPart, int code, FaultAt at)
    : ScopedReadFault([sqlPart = std::move(sqlPart), code, at](std::string_view sql, FaultAt when) {
        return when == at && sql.find(sqlPart) != std::string_view::npos ? code : 0;
      }) {}

ScopedReadFault::~ScopedReadFault() {
  std::lock_guard<std::mutex> lk(faultMutex);
  faultRule() = std::move(previous_);
  faultArmed = static_cast<bool>(faultRule());
}

Error failureOf(const DbError& e) {
  // Damage takes precedence over busy.
  const Cause cause = e.damaged() ? Cause::Damaged : e.busy() ? Cause::Busy : Cause::Failed;
  return Error{e.what(), cause};
}

bool DbError::busy() const { return code_ == SQLITE_BUSY || code_ == SQLITE_LOCKED; }
bool DbError::full() const { return code_ == SQLITE_FULL; }
bool DbError::damaged() const { return isDamage(code_); }

std::string damageMessage(const std::filesystem::path& file, std::string_view detail) {
  std::string s = "数据库已损坏：" + file.string();
  if (!detail.empty()) s += "（" + std::string(detail) + "）";
  return s + "。请运行 navrelo init --repair";
}

// ---- Statement ----

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (!db) throw DbError("prepare: no connection");
  // The injected fault is checked before SQLite sees the SQL.
  if (const int code = injectedFault(sql, FaultAt::Prepare)) failInjected(db, code, "prepare");
  // On failure st_ may still be set, so it is finalized before fail reads the connection's error.
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &st_, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st_);
    st_ = nullptr;
    fail(db, "prepare");
  }
  // SQL that is only whitespace or comments prepares successfully but yields no statement.
  if (!st_) throw DbError("prepare: empty statement");
}

Statement::Statement(Statement&& o) noexcept : db_(o.db_), st_(o.st_) { o.st_ = nullptr; }

// The statement this object owns is finalized before it takes the other's.
Statement& Statement::operator=(Statement&& o) noexcept {
  if (this != &o) {
    sqlite3_finalize(st_);
    db_ = o.db_;
    st_ = o.st_;
    o.st_ = nullptr;
  }
  return *this;
}

Statement::~Statement() { sqlite3_finalize(st_); }

void Statement::check(int rc, const char* what) const {
  if (rc != SQLITE_OK) fail(db_, what);
}

Statement& Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may die after bind returns.
  check(sqlite3_bind_text(st_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT), "bind");
  return *this;
}
Statement& Statement::bind(int index, int64_t value) {
  check(sqlite3_bind_int64(st_, index, value), "bind");
  return *this;
}
Statement& Statement::bind(int index, double value) {
  check(sqlite3_bind_double(st_, index, value), "bind");
  return *this;
}
Statement& Statement::bindBlob(int index, std::string_view bytes) {
  check(sqlite3_bind_blob(st_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT), "bind");
  return *this;
}
Statement& Statement::bindNull(int index) {
  check(sqlite3_bind_null(st_, index), "bind");
  return *this;
}

bool Statement::step() {
  if (const int code = injectedStepFault(st_)) failInjected(db_, code, "step");
  int rc = sqlite3_step(st_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  const int code = sqlite3_extended_errcode(db_);
  // The message is built before sqlite3_reset.
  std::string msg = inWords(code) ? describe(code, sqlite3_errmsg(db_), db_) : "step: " + describe(code, sqlite3_errmsg(db_));
  // The reset leaves the statement ready to run again after the throw.
  sqlite3_reset(st_);
  throw DbError(msg, code & 0xff);
}

// sqlite3_changes counts rows changed by the most recent statement on the whole connection.
int Statement::run() {
  while (step()) {
  }
  return sqlite3_changes(db_);
}

void Statement::reset(bool clearBindings) {
  sqlite3_reset(st_);
  if (clearBindings) sqlite3_clear_bindings(st_);
}

int Statement::columnCount() const { return sqlite3_column_count(st_); }
std::string Statement::columnName(int col) const {
  const char* n = sqlite3_column_name(st_, col);
  return n ? n : "";
}
// An exact match is tried first, then an ASCII case-insensitive one.
int Statement::columnIndex(std::string_view name) const {
  int n = columnCount();
  for (int i = 0; i < n; ++i)
    if (const char* c = sqlite3_column_name(st_, i); c && name == c) return i;
  // Jet column names are case-insensitive; so are SQLite's.
  for (int i = 0; i < n; ++i) {
    const char* c = sqlite3_column_name(st_, i);
    // Requiring c[name.size()] to be NUL makes this a match on the whole name rather than on a
    // prefix.
    if (c && sqlite3_strnicmp(c, name.data(), static_cast<int>(name.size())) == 0 && c[name.size()] == 0) return i;
  }
  throw DbError("no column " + std::string(name));
}
bool Statement::isNull(int col) const { return sqlite3_column_type(st_, col) == SQLITE_NULL; }
std::string Statement::text(int col) const {
  const unsigned char* p = sqlite3_column_text(st_, col);
  if (!p) return {};
  // sqlite3_column_bytes is called after sqlite3_column_text, so it gives the length of the text
  // form.
  return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(st_, col)));
}
int64_t Statement::integer(int col) const { return sqlite3_column_int64(st_, col); }
double Statement::real(int col) const { return sqlite3_column_double(st_, col); }
std::string Statement::blob(int col) const {
  const void* p = sqlite3_column_blob(st_, col);
  // A zero-length blob also gives a null pointer, so it reads as "".
  if (!p) return {};
  return std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(st_, col)));
}

// ---- Transaction ----

Transaction::Transaction(Database& db) : db_(&db) { db.exec("BEGIN IMMEDIATE"); }
Transaction::Transaction(Transaction&& o) noexcept : db_(o.db_) { o.db_ = nullptr; }
Transaction::~Transaction() {
  // Calls sqlite3_exec directly rather than Database::exec, so a failed rollback cannot throw from
  // the destructor.
  if (db_) sqlite3_exec(db_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}
void Transaction::commit() {
  if (!db_) return;
  db_->exec("COMMIT");
  // db_ is cleared only after COMMIT succeeds; if COMMIT throws, the destructor still rolls back.
  db_ = nullptr;
}

// ---- Database ----

namespace {
// The process-wide default, used when a connection is not opened through OpenForThisThread.
std::atomic<Threads> connectionThreads{Threads::Shared};
}  // namespace

// Set while OpenForThisThread opens its connection.
thread_local bool openingForThisThread = false;

void SetConnectionThreads(Threads threads) { connectionThreads.store(threads); }

Database OpenForThisThread(const std::filesystem::path& file, Database::Mode mode) {
  // The flag is cleared on both the success and the exception paths, so a later Database::open on
  // this thread sees the process default.
  openingForThisThread = true;
  try {
    Database d = Database::open(file, mode);
    openingForThisThread = false;
    return d;
  } catch (...) {
    openingForThisThread = false;
    throw;
  }
}

Database Database::open(const std::filesystem::path& file, Mode mode) {
  const bool oneThread = openingForThisThread || connectionThreads.load() == Threads::OneThread;
  // NOMUTEX drops SQLite's per-call locking for a connection that stays on one thread; such a
  // connection has no mutex for DatabaseLock.
  int flags = oneThread ? SQLITE_OPEN_NOMUTEX : SQLITE_OPEN_FULLMUTEX;
  switch (mode) {
    case Mode::ReadWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
  }
  sqlite3* h = nullptr;
  int rc = sqlite3_open_v2(file.string().c_str(), &h, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open can still return a handle; its extended code is used when there is one, and
    // the handle is closed below.
    const int code = h ? sqlite3_extended_errcode(h) : rc;
    std::string msg = isDamage(code) ? damageMessage(file, h ? sqlite3_errmsg(h) : sqlite3_errstr(rc))
                                     : "open " + file.string() + ": " + describe(code, h ? sqlite3_errmsg(h) : sqlite3_errstr(rc));
    sqlite3_close(h);
    throw DbError(msg, code & 0xff);
  }
  Database d(h, file);
  // Extended codes are enabled from here on, which is why every check masks with 0xff.
  sqlite3_extended_result_codes(h, 1);
  sqlite3_busy_timeout(h, kBusyTimeoutMs);
  // Only writable connections switch the journal mode, so ReadOnly leaves the file untouched.
  if (mode != Mode::ReadOnly) d.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
  return d;
}

Database Database::memory() {
  sqlite3* h = nullptr;
  // Always serialized, whatever SetConnectionThreads chose.
  if (sqlite3_open_v2(":memory:", &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(h);
    throw DbError("open :memory:");
  }
  return Database(h, ":memory:");
}

Database::Database(Database&& o) noexcept : db_(o.db_), path_(std::move(o.path_)) { o.db_ = nullptr; }
Database& Database::operator=(Database&& o) noexcept {
  if (this != &o) {
    sqlite3_close_v2(db_);
    db_ = o.db_;
    path_ = std::move(o.path_);
    o.db_ = nullptr;
  }
  return *this;
}
// close_v2 defers the actual close until every Statement on the connection is finalized.
Database::~Database() { sqlite3_close_v2(db_); }

void Database::exec(std::string_view sql) {
  // The view is copied because sqlite3_exec needs NUL-terminated text.
  std::string s(sql);
  char* err = nullptr;
  if (sqlite3_exec(db_, s.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    const int code = sqlite3_extended_errcode(db_);
    std::string msg = describe(code, err ? err : sqlite3_errmsg(db_), db_);
    sqlite3_free(err);
    throw DbError(inWords(code) ? msg : "exec: " + msg, code & 0xff);
  }
}

int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
int Database::changes() const { return sqlite3_changes(db_); }

bool Database::hasTable(std::string_view name) {
  // COLLATE NOCASE makes the lookup case-insensitive, like columnIndex.
  auto st = prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE");
  st.bind(1, name);
  return st.step();
}

std::string likeEscape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    // For example, 50%_off becomes 50\%\_off.
    if (c == '\\' || c == '%' || c == '_') out += '\\';
    out += c;
  }
  return out;
}

// sqlite3_db_mutex gives null for a NOMUTEX connection, and then the lock does nothing.
DatabaseLock::DatabaseLock(Database& db) : m_(sqlite3_db_mutex(db.handle())) {
  if (m_) sqlite3_mutex_enter(m_);
}

DatabaseLock::~DatabaseLock() {
  if (m_) sqlite3_mutex_leave(m_);
}

}  // namespace navrelo::db
