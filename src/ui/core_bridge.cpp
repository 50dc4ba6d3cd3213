#include "ui/core_bridge.h"

#include "names/favourites.h"
#include "ui/main_window.h"

namespace navrelo::ui::bridge {

QStringList favouriteEntries(MainWindow& main, const QString& surnameFilter) {
  QStringList out;
  db::Database* d = main.database();
  if (!d) return out;
  try {
    for (const auto& e : names::FavouriteEntries(*d, surnameFilter.toStdString())) out << QString::fromStdString(e);
  } catch (...) {
  }
  return out;
}

QString favouriteReportPath(MainWindow& main, const QString& entry) {
  db::Database* d = main.database();
  if (!d) return {};
  try {
    const auto p = names::FavouriteFile(*d, pathOf(main.dataDirectory()), entry.toStdString());
    return QString::fromStdU32String(p.u32string());
  } catch (...) {
    return {};
  }
}

void deleteFavourite(MainWindow& main, const QString& entry) {
  if (db::Database* d = main.database()) {
    try {
      names::DeleteFavourite(*d, pathOf(main.dataDirectory()), entry.toStdString());
    } catch (...) {
    }
  }
}

void deleteFavouritesOfSurname(MainWindow& main, const QString& surname) {
  if (db::Database* d = main.database()) {
    try {
      names::DeleteFavouritesOfSurname(*d, pathOf(main.dataDirectory()), surname.toStdString());
    } catch (...) {
    }
  }
}

}  // namespace navrelo::ui::bridge
