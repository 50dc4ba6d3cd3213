// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows' only door into the core library: plain data read from the controls goes in,
// rows come back through a callback on the calling (worker) thread.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/cancel.h"
#include "domain/result.h"
#include "generation/poems.h"
#include "generation/run.h"
#include "names/favourites.h"
#include "quality/name_quality.h"
#include "ui/name_list_view.h"
#include "ui/window_env.h"

namespace navrelo::names {
struct SuperFilterOptions;
}  // namespace navrelo::names

namespace navrelo::ui {

struct NumerologyFilterSettings {
  QString surname;
  std::array<bool, 4> rowOn{};
  std::array<QStringList, 4> rowElements;
  QString ren, di, wai, zong, sancai;
};

// A row in list layout: 序号 is filled by the caller.
using RowSink = std::function<void(Row)>;
// A stored name as found (the lists number it by its place).
using RecordSink = std::function<void(const db::NameRecord&)>;

// Both filters pass their rows through `sink` best score first; the numerology filter also
// reports how many stored rows it has examined. Each returns how many rows it listed, or the
// failure of the database (the rows already passed are then not the answer): the window shows
// it with ShowFailure, never an empty or cut-short list as if done.
Result<int> RunSuperFilter(const std::string& db, const QString& surname, const names::SuperFilterOptions& o,
                           const CancelToken& tok, const RecordSink& sink);
Result<int> RunNumerologyFilter(const std::string& db, const NumerologyFilterSettings& s,
                                const CancelToken& tok, const RecordSink& sink,
                                const std::function<void(long long examined)>& progress);
// All stored names of the surname, best first (NameAttributesWindow).
Result<int> ListNamesOfSurname(const std::string& db, const QString& surname, const CancelToken& tok,
                               const RecordSink& sink);
Result<int> DeleteNamesOfSurname(const std::string& db, const QString& surname);
// Adds one name to the favourites on its own connection. Not added: `error` says why (a failed
// report write, a busy or unreadable database) and `cause` what kind of failure, never empty.
names::AddResult AddToFavouritesQuiet(const std::string& db, const std::string& dataDir, const QString& surname,
                                      const QString& name);
// The same for a list of names, on one connection (names::AddAllToFavourites); a database that
// cannot be opened fails every name with its cause.
names::BatchAddResult AddAllToFavouritesQuiet(const std::string& db, const std::string& dataDir, const QString& surname,
                                              const std::vector<std::string>& names, const CancelToken& tok);
// The same for the current surname, shown to the user: the confirmation ("名字  … 加入成功！")
// or a warning naming the cause.
void AddToFavourites(const WindowEnv& env, const QString& name, QWidget* from = nullptr);
// The 同名 search page of a name.
QString SearchUrl(const WindowEnv& env, const QString& name);
// "金-木-水" style elements of a text, and readings with one blank after each.
QString ElementsOf(const QString& text);
QString PinyinWithSpacing(const QString& text);

// N81 rows (num, yy, jx, as, content) and SC rows (title, jx), in stored order; like every read
// here, the failure of the database rather than fewer rows.
Result<std::vector<QStringList>> N81Rows(const std::string& db);
Result<std::vector<QStringList>> SCRows(const std::string& db);

// Poems: the first non-empty of dynasty, poet, title decides (see QueryPoems).
Result<QStringList> PoetsOf(const std::string& db, const QString& dynasty);
Result<QStringList> TitlesOf(const std::string& db, const QString& poet);
// The poem shown for a title chosen under a poet: among the rows with that title, the poet's own
// (the first row when none is theirs); empty text when there is none.
Result<generation::SourcePoem> PoemOf(const std::string& db, const QString& poet, const QString& title);
// Rows of character boxes for a poem text, one list of characters per phrase (variants in
// their standard forms).
std::vector<QStringList> PoemCharacterRows(const QString& poemText);
// The pair list of the collected characters in the order of the run ("生如" -> 生生, 生如, 如生,
// 如如; pairs standing together in their poem first).
QStringList PoetryPairs(const std::vector<generation::PickedCharacter>& collected,
                        const std::vector<generation::SourcePoem>& poems);
// Scores, lists (through sink, with 序号 = i and 出处 last) and stores the names surname + pair
// for every pair of the collected characters, in the order of PoetryPairs (with `judged` on,
// names judged 慎用 for the child are left out). Returns how many rows it listed, or the failure
// of the database (the rows listed before it were stored up to the last commit).
Result<int> RunPoetryPairs(const std::string& db, const QString& surname,
                           const std::vector<generation::PickedCharacter>& collected,
                           const std::vector<generation::SourcePoem>& poems, const CancelToken& tok,
                           const RowSink& sink, const std::function<void(int done)>& progress,
                           const generation::PairQuality& judged = {});

}  // namespace navrelo::ui
