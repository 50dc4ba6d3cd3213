// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calls the windows make into core, in Qt types. Each function is a thin translation:
// read the arguments, call the core function, convert the result.
#include <QString>
#include <QStringList>

#include "domain/result.h"

namespace navrelo::ui {

class MainWindow;

namespace bridge {

// Favourites (table 自选列表 and the folder 自选列表).
// A failure is never swallowed: each call returns it with its cause, which the window shows
// with ShowFailure (damage offers the repair).
Result<QStringList> favouriteEntries(MainWindow& main, const QString& surnameFilter);
// The entry's saved report; empty when the entry has no row.
Result<QString> favouriteReportPath(MainWindow& main, const QString& entry);
Result<void> deleteFavourite(MainWindow& main, const QString& entry);
Result<void> deleteFavouritesOfSurname(MainWindow& main, const QString& surname);

}  // namespace bridge
}  // namespace navrelo::ui
