// Adapters from the windows' plain settings to the core engines.
#include "ui/window_core.h"

#include "db/database.h"
#include "db/statements.h"

namespace navrelo::ui {

namespace {

std::string utf8(const QString& s) { return s.toStdString(); }
QString q(const std::string& s) { return QString::fromStdString(s); }

Row rowOf(const db::NameRecord& r) {
  return {q(r.name), q(r.pinyin), q(r.elements), q(r.strokes), q(r.kangxi), q(r.grids),
          QString::number(r.score)};
}

// Runs f on a connection of its own; a failing database reads as an empty result.
template <class F>
auto withDb(const std::string& path, F f, decltype(f(std::declval<db::Database&>())) fallback) {
  try {
    db::Database d = db::Database::open(path, db::Database::Mode::ReadWrite);
    return f(d);
  } catch (const std::exception&) {
    return fallback;
  }
}

QStringList qlist(const std::vector<std::string>& v) {
  QStringList out;
  for (const auto& s : v) out << q(s);
  return out;
}

}  // namespace

void RunSuperFilter(const std::string&, const SuperFilterSettings&, const CancelToken&,
                    const RowSink&) {}
void RunNumerologyFilter(const std::string&, const NumerologyFilterSettings&, const CancelToken&,
                         const RowSink&, const std::function<void(long long)>&) {}
bool AddToFavouritesQuiet(const std::string&, const std::string&, const QString&) { return false; }
QString ElementsOf(const QString&) { return {}; }
QString PinyinWithSpacing(const QString&) { return {}; }
bool HasReading(const QString&) { return true; }
std::vector<QStringList> PoemCharacterRows(const QString&) { return {}; }
QStringList PoetryPairs(const QString&) { return {}; }
void RunPoetryPairs(const std::string&, const QString&, const QStringList&, const CancelToken&,
                    const RowSink&, const std::function<void(int)>&) {}
bool ExportText(const QString&, const std::vector<std::vector<std::string>>&, const QStringList&) {
  return false;
}
bool ExportCsv(const QString&, const std::vector<std::vector<std::string>>&) { return false; }

void ListNamesOfSurname(const std::string& path, const QString& surname, const CancelToken& tok,
                        const RowSink& sink) {
  auto rows = withDb(path, [&](db::Database& d) { return db::namesOfSurname(d, utf8(surname)); },
                     std::vector<db::NameRecord>{});
  for (const auto& r : rows) {
    if (tok.cancelled()) return;
    sink(rowOf(r));
  }
}

bool DeleteNamesOfSurname(const std::string& path, const QString& surname) {
  return withDb(path, [&](db::Database& d) { db::deleteNamesOfSurname(d, utf8(surname)); return true; },
                false);
}

std::vector<QStringList> N81Rows(const std::string& path) {
  std::vector<QStringList> out;
  for (const auto& r : withDb(path, [](db::Database& d) { return db::allN81(d); }, std::vector<db::N81Row>{}))
    out.push_back({q(r.num), q(r.yy), q(r.jx), q(r.as), q(r.content)});
  return out;
}

std::vector<QStringList> SCRows(const std::string& path) {
  std::vector<QStringList> out;
  for (const auto& r : withDb(path, [](db::Database& d) { return db::allSc(d); }, std::vector<db::ScRow>{}))
    out.push_back({q(r.title), q(r.jx)});
  return out;
}

QStringList PoetsOf(const std::string& path, const QString& dynasty) {
  return qlist(withDb(path, [&](db::Database& d) {
    if (dynasty == QStringLiteral("全部")) return db::poets(d);
    auto v = db::poetsOfDynasty(d, utf8(dynasty));
    return v.empty() ? db::poetsByDynastyContaining(d, utf8(dynasty)) : v;
  }, std::vector<std::string>{}));
}

QStringList TitlesOf(const std::string& path, const QString& poet) {
  return qlist(withDb(path, [&](db::Database& d) {
    auto v = db::titlesOfPoet(d, utf8(poet));
    return v.empty() ? db::titlesByPoetContaining(d, utf8(poet)) : v;
  }, std::vector<std::string>{}));
}

QString PoemText(const std::string& path, const QString& poet, const QString& title) {
  return q(withDb(path, [&](db::Database& d) {
    auto v = db::poemsWithTitle(d, utf8(title));
    if (v.empty()) v = db::poemsByTitlePrefixAndPoet(d, utf8(title), utf8(poet));
    return v.empty() ? std::string() : v.front().text;
  }, std::string()));
}

}  // namespace navrelo::ui
