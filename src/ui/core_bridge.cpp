// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/core_bridge.h"

#include "names/favourites.h"
#include "ui/main_window.h"

namespace navrelo::ui::bridge {

namespace {

// The single error each bridge function returns when the main window has no open database.
const Error kNoDatabase{"数据库尚未打开", Cause::Failed};

}  // namespace

// Entries come back as std::string and are turned into QString through fromStdString, read as
// UTF-8; the filter goes in through toStdString, also UTF-8.
Result<QStringList> favouriteEntries(MainWindow& main, const QString& surnameFilter) {
  db::Database* d = main.database();
  if (!d) return kNoDatabase;
  const auto entries = names::FavouriteEntries(*d, surnameFilter.toStdString());
  if (!entries) return entries.failure();
  QStringList out;
  for (const auto& e : *entries) out << QString::fromStdString(e);
  return out;
}

Result<QString> favouriteReportPath(MainWindow& main, const QString& entry) {
  db::Database* d = main.database();
  if (!d) return kNoDatabase;
  const auto p = names::FavouriteFile(*d, pathOf(main.dataDirectory()), entry.toStdString());
  if (!p) return p.failure();
  // The path is converted through its UTF-32 form, so characters beyond ASCII are carried into the
  // QString.
  return QString::fromStdU32String(p->u32string());
}

Result<void> deleteFavourite(MainWindow& main, const QString& entry) {
  db::Database* d = main.database();
  if (!d) return kNoDatabase;
  const auto r = names::DeleteFavourite(*d, pathOf(main.dataDirectory()), entry.toStdString());
  if (!r) return r.failure();
  // An empty Result<void> stands for success; a failure from the names layer is passed on
  // unchanged.
  return {};
}

Result<void> deleteFavouritesOfSurname(MainWindow& main, const QString& surname) {
  db::Database* d = main.database();
  if (!d) return kNoDatabase;
  const auto r = names::DeleteFavouritesOfSurname(*d, pathOf(main.dataDirectory()), surname.toStdString());
  if (!r) return r.failure();
  return {};
}

}  // namespace navrelo::ui::bridge
