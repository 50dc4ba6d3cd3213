// SPDX-License-Identifier: GPL-3.0-or-later
// Adapters from the windows' plain settings to the core engines.
#include "ui/window_core.h"

#include "db/database.h"
#include "db/statements.h"
#include "db/threads.h"
#include "divination/services.h"
#include "domain/ganzhi.h"
#include "generation/poems.h"
#include "generation/run.h"
#include "generation/storage.h"
#include "names/export.h"
#include "names/favourites.h"
#include "names/filters.h"
#include "names/name_lists.h"
#include "numerology/characters.h"
#include "numerology/score_report.h"
#include "text/utf8.h"
#include "ui/database_damage.h"

namespace navrelo::ui {

namespace {

std::string utf8(const QString& s) { return s.toStdString(); }
QString q(const std::string& s) { return QString::fromStdString(s); }

Row rowOf(const db::NameRecord& r) {
  return {q(r.name), q(r.pinyin), q(r.elements), q(r.strokes), q(r.kangxi), q(r.grids),
          QString::number(r.score)};
}

// Runs f on a connection of its own: its value, or the failure of the database (an f that
// returns a Result gives it as it is).
template <class T>
struct AsResult {
  using type = Result<T>;
};
template <class T>
struct AsResult<Result<T>> {
  using type = Result<T>;
};

template <class F>
auto withDb(const std::string& path, F f) -> typename AsResult<decltype(f(std::declval<db::Database&>()))>::type {
  try {
    // The connection lives and dies in this call on this thread: no mutexes.
    db::Database d = db::OpenForThisThread(path, db::Database::Mode::ReadWrite);
    return f(d);
  } catch (const db::DbError& e) {
    return db::failureOf(e);
  } catch (const std::exception& e) {
    return Error{e.what(), Cause::Failed};
  }
}

// The value of a read whose callers take no failure yet (the number pickers, the poem lists):
// damage is reported to the main window, which offers the repair.
template <class T>
T valueOr(Result<T> r, T fallback) {
  if (r) return std::move(r).value();
  if (r.cause() == Cause::Damaged) reportDatabaseDamage(r.error());
  return fallback;
}

QStringList qlist(const std::vector<std::string>& v) {
  QStringList out;
  for (const auto& s : v) out << q(s);
  return out;
}

}  // namespace

namespace {

names::ElementRow elementRow(bool on, const QStringList& ticked) {
  names::ElementRow r;
  r.on = on;
  for (size_t i = 0; i < domain::kElementTexts.size(); ++i)
    r.boxes[i] = ticked.contains(QString::fromUtf8(domain::kElementTexts[i].data(), static_cast<qsizetype>(domain::kElementTexts[i].size())));
  return r;
}

}  // namespace

Result<int> RunSuperFilter(const std::string& path, const QString& surname, const names::SuperFilterOptions& o,
                           const CancelToken& tok, const RecordSink& sink) {
  names::SuperFilter f(o);
  return withDb(path, [&](db::Database& d) {
    return names::RunSuperFilter(d, utf8(surname), f, tok,
                                 [&](int, const db::NameRecord& r) { sink(r); });
  });
}

Result<int> RunNumerologyFilter(const std::string& path, const NumerologyFilterSettings& s,
                                const CancelToken& tok, const RecordSink& sink,
                                const std::function<void(long long)>& progress) {
  names::NumerologyFilterOptions o;
  o.second = elementRow(s.rowOn[0], s.rowElements[0]);
  o.last = elementRow(s.rowOn[1], s.rowElements[1]);
  o.anyOf = elementRow(s.rowOn[2], s.rowElements[2]);
  o.noneOf = elementRow(s.rowOn[3], s.rowElements[3]);
  o.ren = utf8(s.ren);
  o.di = utf8(s.di);
  o.wai = utf8(s.wai);
  o.zong = utf8(s.zong);
  o.talents = utf8(s.sancai);
  names::NumerologyFilter f(std::move(o));
  return withDb(path, [&](db::Database& d) {
    return names::RunNumerologyFilter(
        d, utf8(s.surname), f, tok, [&](int, const db::NameRecord& r) { sink(r); },
        [&](long n) {
          if (progress) progress(n);
        });
  });
}

namespace {

numerology::ReportContext reportContext(db::Database& d, const std::string& dataDir, const QString& surname) {
  numerology::ReportContext ctx;
  ctx.dataFolder = std::filesystem::path(dataDir);
  ctx.db = &d;
  ctx.surname = utf8(surname);
  ctx.surnameOrigin = db::surnameOriginText(d, ctx.surname);
  return ctx;
}

}  // namespace

names::AddResult AddToFavouritesQuiet(const std::string& path, const std::string& dataDir,
                                      const QString& surname, const QString& name) {
  names::AddResult r;
  try {
    db::Database d = db::Database::open(path, db::Database::Mode::ReadWrite);
    r = names::AddToFavourites(reportContext(d, dataDir, surname), utf8(name));
  } catch (const db::DbError& e) {
    const Error why = db::failureOf(e);
    r.added = false;
    r.error = why.message;
    r.cause = why.cause;
  } catch (const std::exception& e) {
    r.added = false;
    r.error = e.what();
    r.cause = Cause::Failed;
  }
  if (!r.added && r.error.empty()) r.error = "名字  " + utf8(name) + "  没有加入自选列表";
  return r;
}

names::BatchAddResult AddAllToFavouritesQuiet(const std::string& path, const std::string& dataDir,
                                              const QString& surname, const std::vector<std::string>& names,
                                              const CancelToken& tok) {
  try {
    db::Database d = db::Database::open(path, db::Database::Mode::ReadWrite);
    return names::AddAllToFavourites(reportContext(d, dataDir, surname), names, tok);
  } catch (const db::DbError& e) {
    names::BatchAddResult r;
    for (const std::string& n : names) r.failed += text::removeSpaces(n).empty() ? 0 : 1;
    r.first = db::failureOf(e);
    return r;
  } catch (const std::exception& e) {
    names::BatchAddResult r;
    for (const std::string& n : names) r.failed += text::removeSpaces(n).empty() ? 0 : 1;
    r.first = {e.what(), Cause::Failed};
    return r;
  }
}

void AddToFavourites(const WindowEnv& env, const QString& name, QWidget* from) {
  const names::AddResult r = AddToFavouritesQuiet(env.databasePath, env.dataDirectory, env.currentSurname(), name);
  if (r.added)  // "加入成功！", or that the name is a favourite already
    env.info(q(r.message), QString(), from);
  else
    ShowFailure({r.error, r.cause}, [&env, from](const QString& m) { env.warn(m, QStringLiteral("加入自选失败"), from); });
}

QString SearchUrl(const WindowEnv& env, const QString& name) {
  divination::ServiceHosts hosts;
  hosts.search = !env.searchHost.empty()
                     ? env.searchHost
                     : divination::LoadServiceHosts(std::filesystem::path(env.dataDirectory)).search;
  return q(divination::SameNameSearchUrl(hosts, utf8(name)));
}

QString ElementsOf(const QString& text) { return q(numerology::ElementsOfName(utf8(text))); }
QString PinyinWithSpacing(const QString& text) {
  return q(numerology::PinyinOf(text::removeSpaces(utf8(text)), true));
}

std::vector<QStringList> PoemCharacterRows(const QString& poemText) {
  std::vector<QStringList> rows;
  for (const auto& b : generation::LayoutPoem(utf8(poemText))) {
    if (static_cast<int>(rows.size()) < b.phrase) rows.resize(static_cast<size_t>(b.phrase));
    rows[static_cast<size_t>(b.phrase - 1)] << q(b.character);
  }
  return rows;
}

QStringList PoetryPairs(const std::vector<generation::PickedCharacter>& collected,
                        const std::vector<generation::SourcePoem>& poems) {
  QStringList out;
  for (const auto& p : generation::PlanPoetryPairs(collected, poems)) out << q(p.given);
  return out;
}

void RunPoetryPairs(const std::string& path, const QString& surname,
                    const std::vector<generation::PickedCharacter>& collected,
                    const std::vector<generation::SourcePoem>& poems, const CancelToken& tok, const RowSink& sink,
                    const std::function<void(int)>& progress, const generation::PairQuality& judged) {
  // Damage is reported to the main window; any other failure ends the list where it stopped.
  valueOr(withDb(path, [&](db::Database& d) {
    generation::NameWriter writer(d);
    generation::RunPoetryPairs(utf8(surname), collected, poems, &tok,
                               [&](const generation::GeneratedRow& r) {
                                 Row row = rowOf(r.record);
                                 row.prepend(QString::number(r.number));
                                 row << q(r.source);
                                 sink(std::move(row));
                                 if (progress) progress(r.number);
                               },
                               &writer, judged);
    return 0;
  }), 0);
}

Result<int> ListNamesOfSurname(const std::string& path, const QString& surname, const CancelToken& tok,
                               const RecordSink& sink) {
  // Streamed row by row: the list fills while the query runs, and a close stops it.
  return withDb(path, [&](db::Database& d) {
    auto reader = names::NameRowReader::OfSurname(d, utf8(surname));
    db::NameRecord r;
    int listed = 0;
    while (!tok.cancelled() && reader.next(r)) {
      sink(r);
      ++listed;
    }
    return listed;
  });
}

Result<int> DeleteNamesOfSurname(const std::string& path, const QString& surname) {
  return withDb(path, [&](db::Database& d) { return names::DeleteGeneratedNames(d, utf8(surname)); });
}

std::vector<QStringList> N81Rows(const std::string& path) {
  std::vector<QStringList> out;
  for (const auto& r : valueOr(withDb(path, [](db::Database& d) { return db::allN81(d); }), std::vector<db::N81Row>{}))
    out.push_back({q(r.num), q(r.yy), q(r.jx), q(r.as), q(r.content)});
  return out;
}

std::vector<QStringList> SCRows(const std::string& path) {
  std::vector<QStringList> out;
  for (const auto& r : valueOr(withDb(path, [](db::Database& d) { return db::allSc(d); }), std::vector<db::ScRow>{}))
    out.push_back({q(r.title), q(r.jx)});
  return out;
}

QStringList PoetsOf(const std::string& path, const QString& dynasty) {
  return qlist(valueOr(withDb(path, [&](db::Database& d) {
    return generation::QueryPoems(d, {utf8(dynasty), {}, {}}).names;
  }), std::vector<std::string>{}));
}

QStringList TitlesOf(const std::string& path, const QString& poet) {
  return qlist(valueOr(withDb(path, [&](db::Database& d) {
    return generation::QueryPoems(d, {{}, utf8(poet), {}}).names;
  }), std::vector<std::string>{}));
}

generation::SourcePoem PoemOf(const std::string& path, const QString& poet, const QString& title) {
  return valueOr(withDb(path, [&](db::Database& d) {
    auto r = generation::QueryPoems(d, {{}, utf8(poet), utf8(title)});
    generation::SourcePoem p;
    if (r.poems.empty()) return p;
    const db::PoemRow* row = &r.poems.front();
    for (const db::PoemRow& candidate : r.poems)
      if (candidate.poet == utf8(poet)) {
        row = &candidate;
        break;
      }
    p = {row->poet, row->title, row->text};
    return p;
  }), generation::SourcePoem{});
}

}  // namespace navrelo::ui
