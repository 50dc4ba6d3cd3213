#include "ui/desktop.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <cstdlib>
#include <cstring>

#include "ui/main_window.h"

namespace navrelo::ui {

int runDesktop(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("navrelo"));
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
                    QStringLiteral("WenQuanYi Micro Hei"), font.family()});
  QApplication::setFont(font);

  MainWindowOptions options;
  if (const char* env = std::getenv("NAVRELO_DATA_ROOT")) options.dataRoot = QString::fromLocal8Bit(env);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data-root") == 0 && i + 1 < argc)
      options.dataRoot = QString::fromLocal8Bit(argv[++i]);
    else if (std::strncmp(argv[i], "--data-root=", 12) == 0)
      options.dataRoot = QString::fromLocal8Bit(argv[i] + 12);
  }
  options.programDir = QApplication::applicationDirPath();
  MainWindow w(options);
  w.show();
  return app.exec();
}

}  // namespace navrelo::ui
