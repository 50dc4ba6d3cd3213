#include "ui/core_bridge.h"

#include "ui/main_window.h"

namespace navrelo::ui::bridge {

QStringList favouriteEntries(MainWindow&, const QString&) { return {}; }
QString favouriteReportPath(MainWindow&, const QString&) { return {}; }
void deleteFavourite(MainWindow&, const QString&) {}
void deleteFavouritesOfSurname(MainWindow&, const QString&) {}

}  // namespace navrelo::ui::bridge
