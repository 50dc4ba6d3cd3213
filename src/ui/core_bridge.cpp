// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/core_bridge.h"

#include <exception>

#include "names/favourites.h"
#include "ui/main_window.h"

namespace navrelo::ui::bridge {

namespace {

const char* const kNoDatabase = "数据库尚未打开";

// Runs one core call; a failure becomes its message (the windows show it, never swallow it).
template <typename F>
QString attempt(F&& call) {
  try {
    call();
    return {};
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("自选列表操作失败");
  }
}

}  // namespace

QStringList favouriteEntries(MainWindow& main, const QString& surnameFilter, QString* error) {
  QStringList out;
  db::Database* d = main.database();
  QString why = d ? attempt([&] {
    for (const auto& e : names::FavouriteEntries(*d, surnameFilter.toStdString())) out << QString::fromStdString(e);
  })
                  : QString::fromUtf8(kNoDatabase);
  if (error) *error = why;
  return out;
}

QString favouriteReportPath(MainWindow& main, const QString& entry, QString* error) {
  db::Database* d = main.database();
  QString path;
  QString why = d ? attempt([&] {
    const auto p = names::FavouriteFile(*d, pathOf(main.dataDirectory()), entry.toStdString());
    path = QString::fromStdU32String(p.u32string());
  })
                  : QString::fromUtf8(kNoDatabase);
  if (error) *error = why;
  return path;
}

QString deleteFavourite(MainWindow& main, const QString& entry) {
  db::Database* d = main.database();
  if (!d) return QString::fromUtf8(kNoDatabase);
  return attempt([&] { names::DeleteFavourite(*d, pathOf(main.dataDirectory()), entry.toStdString()); });
}

QString deleteFavouritesOfSurname(MainWindow& main, const QString& surname) {
  db::Database* d = main.database();
  if (!d) return QString::fromUtf8(kNoDatabase);
  return attempt([&] { names::DeleteFavouritesOfSurname(*d, pathOf(main.dataDirectory()), surname.toStdString()); });
}

}  // namespace navrelo::ui::bridge
