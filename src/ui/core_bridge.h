// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calls the windows make into core, in Qt types. Each function is a thin translation:
// read the arguments, call the core function, convert the result.
#include <QString>
#include <QStringList>

namespace navrelo::ui {

class MainWindow;

namespace bridge {

// Favourites (table 自选列表 and the folder 自选列表).
// A failure is never swallowed: the readers leave its message in `error` (empty when they
// worked), the deletions return it.
QStringList favouriteEntries(MainWindow& main, const QString& surnameFilter, QString* error = nullptr);
QString favouriteReportPath(MainWindow& main, const QString& entry, QString* error = nullptr);
QString deleteFavourite(MainWindow& main, const QString& entry);
QString deleteFavouritesOfSurname(MainWindow& main, const QString& surname);

}  // namespace bridge
}  // namespace navrelo::ui
