#include "ui/desktop.h"

#include <QApplication>
#include <QMainWindow>

namespace navrelo::ui {

int runDesktop(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("Navrelo取名软件 v38  2016.01.25升级"));
  w.resize(900, 640);
  w.show();
  return app.exec();
}

}  // namespace navrelo::ui
