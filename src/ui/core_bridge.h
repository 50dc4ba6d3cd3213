#pragma once
// The calls the windows make into core, in Qt types. Each function is a thin translation:
// read the arguments, call the core function, convert the result.
#include <QString>
#include <QStringList>

namespace navrelo::ui {

class MainWindow;

namespace bridge {

// Favourites (table 自选列表 and the folder 自选列表).
QStringList favouriteEntries(MainWindow& main, const QString& surnameFilter);
QString favouriteReportPath(MainWindow& main, const QString& entry);
void deleteFavourite(MainWindow& main, const QString& entry);
void deleteFavouritesOfSurname(MainWindow& main, const QString& surname);

}  // namespace bridge
}  // namespace navrelo::ui
