#include "names/name_lists.h"

#include <algorithm>

#include "db/statements.h"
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
  auto st = d.prepare("SELECT count(*) FROM 生成名字 WHERE 姓氏 = ?");
  st.bind(1, surname);
  st.step();
  int64_t mine = st.integer(0);
  return mine > 20000 && mine * 8 >= db::countNames(d);
}

// Table-order scan: the accepted rows are kept compactly and then handed out best score first,
// ties in table (insertion) order, which is the order of the index-ordered query.
int scanThenOrder(db::Statement& st, const std::function<bool(const db::NameRecord&)>& accepts,
                  const CancelToken& cancel, const FilterRowSink& sink, const FilterProgress& progress) {
  struct Kept {
    int score;
    size_t offset;
  };
  std::vector<Kept> kept;
  std::string arena;
  db::NameRecord r;
  long examined = 0;
  while (!cancel.cancelled() && st.step()) {
    db::readName(st, r);
    if (accepts(r)) {
      kept.push_back({r.score, arena.size()});
      for (const std::string* f : {&r.name, &r.pinyin, &r.elements, &r.strokes, &r.kangxi, &r.grids, &r.mode, &r.surname}) {
        arena += *f;
        arena += '\0';
      }
    }
    ++examined;
    if (progress) progress(examined);
  }
  std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.score > b.score; });
  int listed = 0;
  for (const Kept& k : kept) {
    if (cancel.cancelled()) break;
    const char* p = arena.data() + k.offset;
    for (std::string* f : {&r.name, &r.pinyin, &r.elements, &r.strokes, &r.kangxi, &r.grids, &r.mode, &r.surname}) {
      f->assign(p);
      p += f->size() + 1;
    }
    r.score = k.score;
    sink(++listed, r);
  }
  return listed;
}

// A filter visits the surname's rows in score order, i.e. in random table order: map the file
// and keep a larger page cache so that each row is a memory read, not a read system call.
void prepareForScan(db::Database& d) {
  try {
    d.exec("PRAGMA mmap_size = 1073741824; PRAGMA cache_size = -65536;");
  } catch (const db::DbError&) {
    return;  // only a speed-up: a connection that refuses it reads the rows all the same
  }
}

}  // namespace

int RunSuperFilter(db::Database& d, std::string_view surname, const SuperFilter& f, const CancelToken& cancel,
                   const FilterRowSink& sink, ScanPlan plan) {
  const auto& o = f.options();
  const std::string s = text::removeSpaces(surname);
  const int minScore = MinScoreOf(o.minScore);
  std::optional<std::string_view> mode;
  if (o.onlyMode) mode = o.modeWord;
  prepareForScan(d);
  try {
    if (plan == ScanPlan::TableOrder || (plan == ScanPlan::Auto && scanWholeTable(d, s))) {
      auto st = db::selectNamesAboveScore(d, minScore, s, mode, db::NameOrder::Table);
      return scanThenOrder(st, [&f](const db::NameRecord& r) { return f.accepts(r); }, cancel, sink, {});
    }
    auto reader = NameRowReader::AboveScore(d, minScore, s, mode);
    return names::RunSuperFilter(reader.source(), f, cancel, sink);
  } catch (const db::DbError&) {
    return 0;
  }
}

int RunNumerologyFilter(db::Database& d, std::string_view surname, const NumerologyFilter& f,
                        const CancelToken& cancel, const FilterRowSink& sink, const FilterProgress& progress,
                        ScanPlan plan) {
  const std::string s = text::removeSpaces(surname);
  prepareForScan(d);
  try {
    if (plan == ScanPlan::TableOrder || (plan == ScanPlan::Auto && scanWholeTable(d, s))) {
      auto st = db::selectNamesOfSurname(d, s, db::NameOrder::Table);
      return scanThenOrder(st, [&f](const db::NameRecord& r) { return f.accepts(r); }, cancel, sink, progress);
    }
    auto reader = NameRowReader::OfSurname(d, s);
    return names::RunNumerologyFilter(reader.source(), f, cancel, sink, progress);
  } catch (const db::DbError&) {
    return 0;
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

std::vector<ListRow> ScoreSortedList(db::Database& d, std::string_view surname, std::string_view mode) {
  try {
    return readAll(NameRowReader::OfSurnameAndMode(d, text::removeSpaces(surname), mode), CancelToken{});
  } catch (const db::DbError&) {
    return {};
  }
}

std::vector<ListRow> AttributesList(db::Database& d, std::string_view surname, const CancelToken& cancel) {
  try {
    return readAll(NameRowReader::OfSurname(d, text::removeSpaces(surname)), cancel);
  } catch (const db::DbError&) {
    return {};
  }
}

int DeleteGeneratedNames(db::Database& d, std::string_view surname) {
  try {
    return db::deleteNamesOfSurname(d, text::removeSpaces(surname));
  } catch (const db::DbError&) {
    return 0;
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
