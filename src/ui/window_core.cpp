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
#include "ui/qt_text.h"

namespace navrelo::ui {

namespace {

// Columns run name, pinyin, elements, strokes, kangxi, grids, score. Callers add the number in
// front and, for pair runs, the source at the end.
Row rowOf(const db::NameRecord& r) {
  return {ToQString(r.name), ToQString(r.pinyin), ToQString(r.elements), ToQString(r.strokes), ToQString(r.kangxi), ToQString(r.grids),
          QString::number(r.score)};
}

// Runs f on a connection of its own: its value, or the failure of the database (an f that
// returns a Result gives it as it is).
template <class T>
struct AsResult {
  using type = Result<T>;
};
// This specialisation keeps a lambda that already returns Result<T> from being wrapped a second
// time.
template <class T>
struct AsResult<Result<T>> {
  using type = Result<T>;
};

// The return type follows from f's result. A DbError is mapped through failureOf, and any other
// std::exception becomes Cause::Failed with its message. Exceptions of other types are not caught
// here.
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

QStringList qlist(const std::vector<std::string>& v) {
  QStringList out;
  for (const auto& s : v) out << ToQString(s);
  return out;
}

}  // namespace

namespace {

// Box i is ticked only when the list holds exactly the i-th element text. Texts in `ticked` that
// match no element are ignored.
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
    // The engine's index argument is dropped, so the sink receives only the record.
    return names::RunSuperFilter(d, ToUtf8(surname), f, tok,
                                 [&](int, const db::NameRecord& r) { sink(r); });
  });
}

Result<int> RunNumerologyFilter(const std::string& path, const NumerologyFilterSettings& s,
                                const CancelToken& tok, const RecordSink& sink,
                                const std::function<void(long long)>& progress) {
  names::NumerologyFilterOptions o;
  // Indices 0–3 map to second, last, anyOf and noneOf. The settings arrays must be filled in this
  // same order.
  o.second = elementRow(s.rowOn[0], s.rowElements[0]);
  o.last = elementRow(s.rowOn[1], s.rowElements[1]);
  o.anyOf = elementRow(s.rowOn[2], s.rowElements[2]);
  o.noneOf = elementRow(s.rowOn[3], s.rowElements[3]);
  o.ren = ToUtf8(s.ren);
  o.di = ToUtf8(s.di);
  o.wai = ToUtf8(s.wai);
  o.zong = ToUtf8(s.zong);
  o.talents = ToUtf8(s.sancai);
  names::NumerologyFilter f(std::move(o));
  return withDb(path, [&](db::Database& d) {
    return names::RunNumerologyFilter(
        d, ToUtf8(s.surname), f, tok, [&](int, const db::NameRecord& r) { sink(r); },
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
  ctx.surname = ToUtf8(surname);
  // The surname origin is looked up on the same connection that the report context then carries.
  ctx.surnameOrigin = db::surnameOriginText(d, ctx.surname);
  return ctx;
}

}  // namespace

names::AddResult AddToFavouritesQuiet(const std::string& path, const std::string& dataDir,
                                      const QString& surname, const QString& name) {
  names::AddResult r;
  try {
    // The connection is local to this call and closes when the call returns, whether it succeeded
    // or threw.
    db::Database d = db::Database::open(path, db::Database::Mode::ReadWrite);
    r = names::AddToFavourites(reportContext(d, dataDir, surname), ToUtf8(name));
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
  // This fallback keeps `error` non-empty whenever the name was not added, even if the engine gave
  // no reason.
  if (!r.added && r.error.empty()) r.error = "名字  " + ToUtf8(name) + "  没有加入自选列表";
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
    // Only names with text left after removing spaces count as failed. For example, {"思远", "  "}
    // gives failed = 1.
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

// On success, `message` is shown as information. Otherwise the error and its cause go to
// ShowFailure, whose text appears as a warning owned by `from`'s window.
void AddToFavourites(const WindowEnv& env, const QString& name, QWidget* from) {
  const names::AddResult r = AddToFavouritesQuiet(env.databasePath, env.dataDirectory, env.currentSurname(), name);
  if (r.added)  // "加入成功！", or that the name is a favourite already
    env.info(ToQString(r.message), QString(), from);
  else
    ShowFailure({r.error, r.cause}, [&env, from](const QString& m) { env.warn(m, QStringLiteral("加入自选失败"), from); });
}

QString SearchUrl(const WindowEnv& env, const QString& name) {
  divination::ServiceHosts hosts;
  // A search host passed in by the environment wins. Otherwise the host is read from the data
  // folder on every call.
  hosts.search = !env.searchHost.empty()
                     ? env.searchHost
                     : divination::LoadServiceHosts(std::filesystem::path(env.dataDirectory)).search;
  return ToQString(divination::SameNameSearchUrl(hosts, ToUtf8(name)));
}

QString ElementsOf(const QString& text) { return ToQString(numerology::ElementsOfName(ToUtf8(text))); }
QString PinyinWithSpacing(const QString& text) {
  return ToQString(numerology::PinyinOf(text::removeSpaces(ToUtf8(text)), true));
}

std::vector<QStringList> PoemCharacterRows(const QString& poemText) {
  std::vector<QStringList> rows;
  for (const auto& b : generation::LayoutPoem(ToUtf8(poemText))) {
    // Phrase numbers count from 1, and rows grows to the largest phrase seen. For example,
    // characters in phrases 1, 1 and 3 give rows of sizes 2, 0 and 1.
    if (static_cast<int>(rows.size()) < b.phrase) rows.resize(static_cast<size_t>(b.phrase));
    rows[static_cast<size_t>(b.phrase - 1)] << ToQString(b.character);
  }
  return rows;
}

QStringList PoetryPairs(const std::vector<generation::PickedCharacter>& collected,
                        const std::vector<generation::SourcePoem>& poems) {
  QStringList out;
  for (const auto& p : generation::PlanPoetryPairs(collected, poems)) out << ToQString(p.given);
  return out;
}

Result<int> RunPoetryPairs(const std::string& path, const QString& surname,
                           const std::vector<generation::PickedCharacter>& collected,
                           const std::vector<generation::SourcePoem>& poems, const CancelToken& tok,
                           const RowSink& sink, const std::function<void(int)>& progress,
                           const generation::PairQuality& judged) {
  return withDb(path, [&](db::Database& d) {
    // The writer shares the run's connection, so rows are stored on the same connection that reads
    // them.
    generation::NameWriter writer(d);
    const generation::RunReport report = generation::RunPoetryPairs(
        ToUtf8(surname), collected, poems, &tok,
        [&](const generation::GeneratedRow& r) {
          Row row = rowOf(r.record);
          // The run's number becomes the first column and the source the last. Progress receives
          // that same number.
          row.prepend(QString::number(r.number));
          row << ToQString(r.source);
          sink(std::move(row));
          if (progress) progress(r.number);
        },
        &writer, judged);
    // The count returned is the report's accepted count, not the number of poems or pairs planned.
    return report.accepted;
  });
}

Result<int> ListNamesOfSurname(const std::string& path, const QString& surname, const CancelToken& tok,
                               const RecordSink& sink) {
  // Streamed row by row: the list fills while the query runs, and a close stops it.
  return withDb(path, [&](db::Database& d) {
    auto reader = names::NameRowReader::OfSurname(d, ToUtf8(surname));
    db::NameRecord r;
    int listed = 0;
    // Cancellation is checked before each row, so a cancel stops within one row. The rows already
    // passed stay listed and are counted.
    while (!tok.cancelled() && reader.next(r)) {
      sink(r);
      ++listed;
    }
    return listed;
  });
}

Result<int> DeleteNamesOfSurname(const std::string& path, const QString& surname) {
  return withDb(path, [&](db::Database& d) { return names::DeleteGeneratedNames(d, ToUtf8(surname)); });
}

Result<std::vector<QStringList>> N81Rows(const std::string& path) {
  return withDb(path, [](db::Database& d) {
    std::vector<QStringList> out;
    for (const auto& r : db::allN81(d)) out.push_back({ToQString(r.num), ToQString(r.yy), ToQString(r.jx), ToQString(r.as), ToQString(r.content)});
    return out;
  });
}

Result<std::vector<QStringList>> SCRows(const std::string& path) {
  return withDb(path, [](db::Database& d) {
    std::vector<QStringList> out;
    for (const auto& r : db::allSc(d)) out.push_back({ToQString(r.title), ToQString(r.jx)});
    return out;
  });
}

Result<QStringList> PoetsOf(const std::string& path, const QString& dynasty) {
  // With only the dynasty set, QueryPoems lists the poets in `names`. TitlesOf sets only the poet
  // and reads titles from the same field.
  return withDb(path, [&](db::Database& d) { return qlist(generation::QueryPoems(d, {ToUtf8(dynasty), {}, {}}).names); });
}

Result<QStringList> TitlesOf(const std::string& path, const QString& poet) {
  return withDb(path, [&](db::Database& d) { return qlist(generation::QueryPoems(d, {{}, ToUtf8(poet), {}}).names); });
}

Result<generation::SourcePoem> PoemOf(const std::string& path, const QString& poet, const QString& title) {
  return withDb(path, [&](db::Database& d) {
    auto r = generation::QueryPoems(d, {{}, ToUtf8(poet), ToUtf8(title)});
    generation::SourcePoem p;
    // When no poem matches, an empty SourcePoem is returned as a success, not as a failure.
    if (r.poems.empty()) return p;
    const db::PoemRow* row = &r.poems.front();
    // Example: rows for one title come back by poets A then B. Asking under B gives B's row, while
    // asking under C falls back to A's row.
    for (const db::PoemRow& candidate : r.poems)
      if (candidate.poet == ToUtf8(poet)) {
        row = &candidate;
        break;
      }
    p = {row->poet, row->title, row->text};
    return p;
  });
}

}  // namespace navrelo::ui
