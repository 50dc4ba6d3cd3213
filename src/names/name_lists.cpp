// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/name_lists.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>

#include <sqlite3.h>

#include "db/statements.h"
#include "text/packed_rows.h"
#include "text/utf8.h"

namespace navrelo::names {

NameRowReader NameRowReader::AboveScore(db::Database& d, int minScore, std::string_view surname,
                                        std::optional<std::string_view> modeContains) {
  return NameRowReader(db::selectNamesAboveScore(d, minScore, surname, modeContains));
}

NameRowReader NameRowReader::OfSurname(db::Database& d, std::string_view surname) {
  return NameRowReader(db::selectNamesOfSurname(d, surname));
}

NameRowReader NameRowReader::OfSurnameAndMode(db::Database& d, std::string_view surname, std::string_view mode) {
  return NameRowReader(db::selectNamesOfSurnameAndMode(d, surname, mode));
}

bool NameRowReader::next(db::NameRecord& r) {
  if (!st_.step()) return false;
  db::readName(st_, r);
  return true;
}

RowSource NameRowReader::source() {
  return [this](db::NameRecord& r) { return next(r); };
}

int MinScoreOf(std::string_view text) {
  std::string t = text::removeSpaces(text);
  if (t.empty() || t.size() > 6) return 0;
  int v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v;
}


namespace {

// Whether a surname holds enough of the table that reading the table in its own order beats
// visiting the surname's rows in score order (one random page access per row).
bool scanWholeTable(db::Database& d, const std::string& surname) {
  // The table's size is taken from its largest ID (rows deleted make it larger, which only
  // favours the score-order plan), and the surname's rows are counted no further than the
  // choice needs: both are quick whatever the table holds.
  auto top = d.prepare("SELECT coalesce(max(ID), 0) FROM 生成名字");
  top.step();
  const int64_t need = std::max<int64_t>(20001, (top.integer(0) + 7) / 8);
  auto st = d.prepare("SELECT count(*) FROM (SELECT 1 FROM 生成名字 WHERE 姓氏 = ? LIMIT ?)");
  st.bind(1, surname);
  st.bind(2, need);
  st.step();
  return st.integer(0) >= need;
}

// The rows a table-order scan accepted, held compactly until they are handed out best first:
// the texts of a row lie together in large blocks behind one-byte lengths (mode and surname,
// which repeat, as small indexes into a list of their values), so a kept row costs about 90
// bytes and the blocks never move once written. Memory stays flat whatever passes: once the
// rows held reach the budget they are written, best first, as one sorted run to an unlinked
// temporary file, and at the end the runs are merged (an external merge sort). Ties keep the
// order they were kept in: within a run by the stable sort, across runs by the run's number.
class KeptRows {
 public:
  KeptRows() {
    // Tests make every run small to merge many; the program's budget is kMemoryBudget.
    if (const char* b = std::getenv("NAVRELO_TEST_SORT_BUDGET")) budget_ = std::max<size_t>(1, std::strtoull(b, nullptr, 10));
  }
  ~KeptRows() {
    if (fd_ >= 0) ::close(fd_);
  }
  KeptRows(const KeptRows&) = delete;
  KeptRows& operator=(const KeptRows&) = delete;

  // Throws db::DbError when a run cannot be written.
  void add(const db::NameView& v) {
    const std::string_view texts[] = {v.name, v.pinyin, v.elements, v.strokes, v.kangxi, v.grids};
    size_t need = 2 * text::kMaxVarintBytes;
    for (std::string_view t : texts) need += text::kMaxVarintBytes + t.size();
    char* p = store_.room(need);
    const char* const begin = p;
    for (std::string_view t : texts) p = text::putText(p, t);
    p = text::putVarint(p, intern(v.mode));
    p = text::putVarint(p, intern(v.surname));
    store_.done(p);
    rows_.push_back({begin, v.score, static_cast<uint32_t>(p - begin)});
    if (store_.bytes() + rows_.capacity() * sizeof(Row) > budget_) spill();
  }

  // Calls f(view) for each kept row by score descending, ties in the order they were kept;
  // stops when f returns false. Throws db::DbError when a run cannot be read back.
  template <class F>
  void forEachBestFirst(F f) {
    if (runs_.empty()) {
      for (uint32_t i : bestFirst())
        if (!f(view(rows_[i].at, rows_[i].score))) return;
      return;
    }
    spill();
    std::vector<RunReader> readers;
    readers.reserve(runs_.size());
    for (const auto& [b, e] : runs_) readers.push_back(RunReader{fd_, b, e});
    // A heap of the runs by their current row: score descending, then the earlier run.
    auto after = [&](size_t a, size_t b) {
      return readers[a].score != readers[b].score ? readers[a].score < readers[b].score : a > b;
    };
    std::vector<size_t> heap;
    for (size_t k = 0; k < readers.size(); ++k)
      if (readers[k].next()) heap.push_back(k);
    std::make_heap(heap.begin(), heap.end(), after);
    while (!heap.empty()) {
      std::pop_heap(heap.begin(), heap.end(), after);
      RunReader& r = readers[heap.back()];
      if (!f(view(r.record, r.score))) return;
      if (r.next()) std::push_heap(heap.begin(), heap.end(), after);
      else heap.pop_back();
    }
  }

 private:
  // What the kept rows may take before they go to a run: well under the 30 MB a filter over
  // millions of rows may hold in all.
  static constexpr size_t kMemoryBudget = size_t{16} << 20;

  struct Row {
    const char* at;
    int score;
    uint32_t size;
  };

  // One sorted run read back in order through a buffer: [score][size][record] after another.
  struct RunReader {
    int fd;
    int64_t pos, end;
    std::vector<char> buf = std::vector<char>(size_t{1} << 16);
    size_t at = 0, have = 0;
    const char* record = nullptr;
    int score = 0;

    bool next() {
      int32_t head[2];
      if (!take(sizeof head)) return false;
      std::memcpy(head, buf.data() + at, sizeof head);
      at += sizeof head;
      score = head[0];
      const auto size = static_cast<size_t>(static_cast<uint32_t>(head[1]));
      if (!take(size)) throw db::DbError("排序用的临时文件读取不全", SQLITE_IOERR);
      record = buf.data() + at;
      at += size;
      return true;
    }
    // Makes n bytes available at buf[at]; false at the end of the run.
    bool take(size_t n) {
      if (have - at >= n) return true;
      std::memmove(buf.data(), buf.data() + at, have - at);
      have -= at;
      at = 0;
      if (buf.size() < n) buf.resize(n);
      while (have < n && pos < end) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(end - pos, static_cast<int64_t>(buf.size() - have)));
        const ssize_t got = ::pread(fd, buf.data() + have, want, pos);
        if (got <= 0) throw db::DbError(std::string("无法读取排序用的临时文件：") + std::strerror(got < 0 ? errno : EIO), SQLITE_IOERR);
        have += static_cast<size_t>(got);
        pos += got;
      }
      return have >= n;
    }
  };

  db::NameView view(const char* p, int score) const {
    db::NameView v;
    for (std::string_view* t : {&v.name, &v.pinyin, &v.elements, &v.strokes, &v.kangxi, &v.grids})
      *t = text::takeText(p);
    v.mode = values_[text::takeVarint(p)];
    v.surname = values_[text::takeVarint(p)];
    v.score = score;
    return v;
  }

  // Writes the rows held, best first, as one run and lets their memory go.
  void spill() {
    if (rows_.empty()) return;
    if (fd_ < 0) openTemporary();
    std::string out;
    out.reserve(size_t{1} << 20);
    const int64_t begin = written_;
    auto flush = [&] {
      size_t done = 0;
      while (done < out.size()) {
        const ssize_t n = ::pwrite(fd_, out.data() + done, out.size() - done, written_);
        if (n <= 0) fail(n < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(n);
        written_ += n;
      }
      out.clear();
    };
    for (uint32_t i : bestFirst()) {
      const int32_t head[2] = {rows_[i].score, static_cast<int32_t>(rows_[i].size)};
      out.append(reinterpret_cast<const char*>(head), sizeof head);
      out.append(rows_[i].at, rows_[i].size);
      if (out.size() >= (size_t{1} << 20)) flush();
    }
    flush();
    runs_.emplace_back(begin, written_);
    rows_ = {};
    store_.clear();
  }

  void openTemporary() {
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir && *dir ? dir : "/tmp") + "/navrelo-sort-XXXXXX";
    fd_ = ::mkstemp(path.data());
    if (fd_ < 0) fail(errno);
    ::unlink(path.c_str());  // gone with the process, however it ends
  }

  [[noreturn]] static void fail(int err) {
    throw db::DbError(std::string("无法写入排序用的临时文件：") + std::strerror(err), err == ENOSPC ? SQLITE_FULL : SQLITE_IOERR);
  }


  size_t intern(std::string_view s) {
    if (last_ < values_.size() && values_[last_] == s) return last_;
    auto it = index_.find(s);
    if (it == index_.end()) {
      values_.emplace_back(s);
      it = index_.emplace(values_.back(), values_.size() - 1).first;
    }
    return last_ = it->second;
  }

  // Positions of the rows by score descending, stable: a counting sort over the usual small
  // range of scores, a stable sort otherwise.
  std::vector<uint32_t> bestFirst() const {
    std::vector<uint32_t> order(rows_.size());
    if (rows_.empty()) return order;
    int lo = rows_[0].score, hi = lo;
    for (const Row& r : rows_) lo = std::min(lo, r.score), hi = std::max(hi, r.score);
    const int64_t span = static_cast<int64_t>(hi) - lo + 1;
    if (span <= 65536) {
      std::vector<uint32_t> start(static_cast<size_t>(span) + 1, 0);
      for (const Row& r : rows_) ++start[static_cast<size_t>(hi - r.score) + 1];
      for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
      for (uint32_t i = 0; i < rows_.size(); ++i) order[start[static_cast<size_t>(hi - rows_[i].score)]++] = i;
    } else {
      for (uint32_t i = 0; i < rows_.size(); ++i) order[i] = i;
      std::stable_sort(order.begin(), order.end(),
                       [this](uint32_t a, uint32_t b) { return rows_[a].score > rows_[b].score; });
    }
    return order;
  }

  text::PackedRows store_{size_t{1} << 20};
  std::vector<Row> rows_;
  std::deque<std::string> values_;  // stable addresses for the index's keys
  std::map<std::string_view, size_t, std::less<>> index_;
  size_t last_ = 0;
  size_t budget_ = kMemoryBudget;
  int fd_ = -1;  // the runs' temporary file, unlinked
  int64_t written_ = 0;
  std::vector<std::pair<int64_t, int64_t>> runs_;  // [begin, end) of each run in the file
};

// The current row of a name statement (the column order of readName), read column by column.
class StatementColumns final : public StoredColumns {
 public:
  explicit StatementColumns(const db::Statement& st) : h_(st.handle()) {}
  std::string_view text(NameColumn c) const override {
    sqlite3_value* v = sqlite3_column_value(h_, static_cast<int>(c));
    const unsigned char* t = sqlite3_value_text(v);
    return t ? std::string_view(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(v)))
             : std::string_view();
  }

 private:
  sqlite3_stmt* h_;
};

// The filter's test of the current row as it lies in SQLite's buffers: the columns of its first
// test, then the whole row only where that holds. `v` is left with the row's texts.
template <class Filter>
bool passes(const Filter& f, const db::Statement& st, const StatementColumns& columns, db::NameView& v) {
  if (!f.mayAccept(columns)) return false;
  db::readNameView(st, v);
  return f.accepts(v);
}

// Reads the statement's rows in place under one hold of the connection, tests each as it lies
// in SQLite's buffers, and copies only the rows that pass.
template <class Filter>
int scanInOrder(db::Database& d, db::Statement& st, const Filter& f, const CancelToken& cancel,
                const FilterRowSink& sink, const FilterProgress& progress) {
  db::DatabaseLock lock(d);
  const StatementColumns columns(st);
  db::NameView v;
  db::NameRecord r;
  int listed = 0;
  long examined = 0;
  while (!cancel.cancelled() && st.step()) {
    if (passes(f, st, columns, v)) {
      v.copyTo(r);
      sink(++listed, r);
    }
    ++examined;
    if (progress) progress(examined);
  }
  return listed;
}

// Table-order scan: the accepted rows are kept compactly and then handed out best score first,
// ties in table (insertion) order, which is the order of the index-ordered query.
template <class Filter>
int scanThenOrder(db::Database& d, db::Statement& st, const Filter& f, const CancelToken& cancel,
                  const FilterRowSink& sink, const FilterProgress& progress) {
  KeptRows kept;
  {
    db::DatabaseLock lock(d);
    const StatementColumns columns(st);
    db::NameView v;
    long examined = 0;
    while (!cancel.cancelled() && st.step()) {
      if (passes(f, st, columns, v)) kept.add(v);
      ++examined;
      if (progress) progress(examined);
    }
  }
  int listed = 0;
  db::NameRecord r;
  kept.forEachBestFirst([&](const db::NameView& v) {
    if (cancel.cancelled()) return false;
    v.copyTo(r);
    sink(++listed, r);
    return true;
  });
  return listed;
}

// How a run reads the file. A filter in score order visits the rows in random table order: it
// maps the file and keeps a larger page cache, so that each row is a memory read. A table-order
// scan reads the file once front to back, and an export must keep its memory flat: they read
// through a small page cache instead, since a mapped file counts in full towards the memory the
// process holds (the export's sorter takes the same small share).
enum class Access { ScoreOrder, TableOrder, Export };
void prepareForScan(db::Database& d, Access access) {
  try {
    switch (access) {
      case Access::ScoreOrder: d.exec("PRAGMA mmap_size = 1073741824; PRAGMA cache_size = -65536;"); break;
      case Access::TableOrder: d.exec("PRAGMA mmap_size = 0; PRAGMA cache_size = -2000;"); break;
      case Access::Export: d.exec("PRAGMA mmap_size = 0; PRAGMA cache_size = -8192;"); break;
    }
  } catch (const db::DbError&) {
    return;  // only a speed-up: a connection that refuses it reads the rows all the same
  }
}

}  // namespace

Result<int> RunSuperFilter(db::Database& d, std::string_view surname, const SuperFilter& f,
                           const CancelToken& cancel, const FilterRowSink& sink, ScanPlan plan) {
  const auto& o = f.options();
  const std::string s = text::removeSpaces(surname);
  const int minScore = MinScoreOf(o.minScore);
  std::optional<std::string_view> mode;
  if (o.onlyMode) mode = o.modeWord;
  try {
    const bool table = plan == ScanPlan::TableOrder || (plan == ScanPlan::Auto && scanWholeTable(d, s));
    prepareForScan(d, table ? Access::TableOrder : Access::ScoreOrder);
    auto st = db::selectNamesAboveScore(d, minScore, s, mode, table ? db::NameOrder::Table : db::NameOrder::Score);
    return table ? scanThenOrder(d, st, f, cancel, sink, {}) : scanInOrder(d, st, f, cancel, sink, {});
  } catch (const db::DbError& e) {
    return db::failureOf(e);
  }
}

Result<int> RunNumerologyFilter(db::Database& d, std::string_view surname, const NumerologyFilter& f,
                                const CancelToken& cancel, const FilterRowSink& sink, const FilterProgress& progress,
                                ScanPlan plan) {
  const std::string s = text::removeSpaces(surname);
  try {
    const bool table = plan == ScanPlan::TableOrder || (plan == ScanPlan::Auto && scanWholeTable(d, s));
    prepareForScan(d, table ? Access::TableOrder : Access::ScoreOrder);
    auto st = db::selectNamesOfSurname(d, s, table ? db::NameOrder::Table : db::NameOrder::Score);
    return table ? scanThenOrder(d, st, f, cancel, sink, progress)
                 : scanInOrder(d, st, f, cancel, sink, progress);
  } catch (const db::DbError& e) {
    return db::failureOf(e);
  }
}

namespace {

std::vector<ListRow> readAll(NameRowReader reader, const CancelToken& cancel) {
  std::vector<ListRow> rows;
  db::NameRecord r;
  while (!cancel.cancelled() && reader.next(r)) rows.push_back(ListCells(static_cast<int>(rows.size()) + 1, r));
  return rows;
}

}  // namespace

Result<std::vector<ListRow>> ScoreSortedList(db::Database& d, std::string_view surname, std::string_view mode) {
  try {
    return readAll(NameRowReader::OfSurnameAndMode(d, text::removeSpaces(surname), mode), CancelToken{});
  } catch (const db::DbError& e) {
    return db::failureOf(e);
  }
}

Result<std::vector<ListRow>> AttributesList(db::Database& d, std::string_view surname, const CancelToken& cancel) {
  try {
    return readAll(NameRowReader::OfSurname(d, text::removeSpaces(surname)), cancel);
  } catch (const db::DbError& e) {
    return db::failureOf(e);
  }
}

Result<long> ExportStoredNames(db::Database& d, std::string_view surname, ExportFormat format,
                               const std::filesystem::path& file, const CancelToken& cancel,
                               const std::function<void(long rows)>& progress, ExportEncoding encoding) {
  // Progress is told every this many rows.
  constexpr long kProgressEvery = 4096;
  const bool csv = format == ExportFormat::Csv;
  ExportWriter out(file, csv ? ExportWriter::Format::Csv : ExportWriter::Format::Text, NameListHeaders(), encoding);
  try {
    prepareForScan(d, Access::Export);
    // Best first without visiting the rows in random order: the table is read front to back
    // and SQLite's sorter puts the rows in order, spilling to temporary files beyond its share
    // of the page cache, so that memory stays flat. Columns in the order readNameView reads.
    auto st = d.prepare(
        "SELECT 名字, 汉字拼音, 汉字五行, 汉字笔画, 康熙笔画, 五格, 评分, 模式, 姓氏 FROM 生成名字 NOT INDEXED "
        "WHERE 姓氏 = ? ORDER BY 评分 DESC, ID");
    st.bind(1, text::removeSpaces(surname));
    db::DatabaseLock lock(d);
    db::NameView v;
    db::NameRecord r;
    while (!cancel.cancelled() && st.step()) {
      db::readNameView(st, v);
      const long n = out.rows() + 1;
      if (csv) {
        const std::string ordinal = std::to_string(n), score = std::to_string(v.score);
        const std::string_view cells[] = {ordinal, v.name, v.pinyin, v.elements, v.strokes, v.kangxi, v.grids, score};
        out.addCsvCells(cells);
      } else {
        v.copyTo(r);
        out.add(ListCells(static_cast<int>(n), r));
      }
      if (progress && n % kProgressEvery == 0) progress(n);
    }
  } catch (const db::DbError& e) {
    Error why = db::failureOf(e);
    why.message = "导出失败：" + why.message;
    return why;
  }
  if (cancel.cancelled()) return Error{"导出已取消", Cause::Failed};
  const app::WriteOutcome written = out.finish();
  if (!written) return Error{written.message, Cause::Failed};
  if (progress) progress(out.rows());
  return out.rows();
}

Result<int> DeleteGeneratedNames(db::Database& d, std::string_view surname) {
  try {
    return db::deleteNamesOfSurname(d, text::removeSpaces(surname));
  } catch (const db::DbError& e) {
    return db::failureOf(e);
  }
}

std::string CelebrityCopyText(const std::vector<ListRow>& rows) {
  std::string out;
  for (const auto& row : rows) {
    for (size_t c = 1; c < row.size(); ++c) {
      if (c == 2) continue;
      out += "  " + row[c];
    }
    out += "\r\n";
  }
  return out;
}

std::string DeleteNamesQuestion(std::string_view surname) {
  return "删除后，姓氏【" + std::string(surname) + "】下已生成的所有名字将清空，建议筛选好后再删除，是否继续？";
}

}  // namespace navrelo::names
