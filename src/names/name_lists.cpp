#include "names/name_lists.h"

#include "db/statements.h"
#include "text/utf8.h"

namespace navrelo::names {

namespace {
constexpr const char* kColumns = "名字, 汉字拼音, 汉字五行, 汉字笔画, 康熙笔画, 五格, 评分, 模式, 姓氏";
}

NameRowReader NameRowReader::AboveScore(db::Database& d, int minScore, std::string_view surname,
                                        std::optional<std::string_view> modeContains) {
  std::string sql = std::string("SELECT ") + kColumns + " FROM 生成名字 WHERE 评分 > ? AND 姓氏 = ?";
  if (modeContains) sql += " AND 模式 LIKE '%' || ? || '%' ESCAPE '\\'";
  sql += " ORDER BY 评分 DESC, ID";
  db::Statement st = d.prepare(sql);
  st.bind(1, minScore).bind(2, surname);
  if (modeContains) st.bind(3, db::likeEscape(*modeContains));
  return NameRowReader(std::move(st));
}

NameRowReader NameRowReader::OfSurname(db::Database& d, std::string_view surname) {
  db::Statement st = d.prepare(std::string("SELECT ") + kColumns + " FROM 生成名字 WHERE 姓氏 = ? ORDER BY 评分 DESC, ID");
  st.bind(1, surname);
  return NameRowReader(std::move(st));
}

NameRowReader NameRowReader::OfSurnameAndMode(db::Database& d, std::string_view surname, std::string_view mode) {
  db::Statement st = d.prepare(std::string("SELECT ") + kColumns +
                               " FROM 生成名字 WHERE 姓氏 = ? AND 模式 = ? ORDER BY 评分 DESC, ID");
  st.bind(1, surname).bind(2, mode);
  return NameRowReader(std::move(st));
}

bool NameRowReader::next(db::NameRecord& r) {
  if (!st_.step()) return false;
  r.name = st_.text(0);
  r.pinyin = st_.text(1);
  r.elements = st_.text(2);
  r.strokes = st_.text(3);
  r.kangxi = st_.text(4);
  r.grids = st_.text(5);
  r.score = static_cast<int>(st_.integer(6));
  r.mode = st_.text(7);
  r.surname = st_.text(8);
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

int RunSuperFilter(db::Database& d, std::string_view surname, const SuperFilter& f, const CancelToken& cancel,
                   const FilterRowSink& sink) {
  const auto& o = f.options();
  try {
    std::optional<std::string_view> mode;
    if (o.onlyMode) mode = o.modeWord;
    auto reader = NameRowReader::AboveScore(d, MinScoreOf(o.minScore), text::removeSpaces(surname), mode);
    return names::RunSuperFilter(reader.source(), f, cancel, sink);
  } catch (const db::DbError&) {
    return 0;
  }
}

int RunNumerologyFilter(db::Database& d, std::string_view surname, const NumerologyFilter& f,
                        const CancelToken& cancel, const FilterRowSink& sink, const FilterProgress& progress) {
  try {
    auto reader = NameRowReader::OfSurname(d, text::removeSpaces(surname));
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
