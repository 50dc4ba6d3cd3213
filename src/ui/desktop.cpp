#include "ui/desktop.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <cstdio>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QFont>
#include <QFontDatabase>
#include <cstdlib>
#include <cstring>

#include "ui/main_window.h"
#include "ui/message_service.h"

namespace navrelo::ui {

namespace {

// Started from inside an archive viewer's temporary folder: refuse and ask to unpack first.
bool runningFromTemp(const QString& programDir) {
  const QString temp = QDir::cleanPath(QDir::tempPath());
  // A build tree is never an archive viewer's extraction folder.
  if (QFile::exists(QDir(programDir).filePath(QStringLiteral("CMakeCache.txt")))) return false;
  return !temp.isEmpty() && QDir::cleanPath(programDir).contains(temp);
}

// The desktop entry is recreated on every start unless the program runs from the desktop.
void refreshDesktopShortcut(const QString& programDir, const QString& programFile) {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (desktop.isEmpty() || !QDir(desktop).exists()) return;
  if (QDir::cleanPath(desktop) + QLatin1Char('/') == QDir::cleanPath(programDir) + QLatin1Char('/')) return;
  const QString file = QDir(desktop).filePath(QString::fromUtf8("Navrelo取名软件.desktop"));
  QFile::remove(file);
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return;
  const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + QString::fromUtf8("Navrelo取名软件") +
                        QStringLiteral("\nExec=\"") + programFile + QStringLiteral("\"\nPath=") + programDir +
                        QStringLiteral("\nTerminal=false\n");
  f.write(entry.toUtf8());
  f.close();
  f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

}  // namespace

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
  const QString programDir = QApplication::applicationDirPath();
  if (runningFromTemp(programDir)) {
    messages().information(nullptr, QString::fromUtf8("〖Navrelo取名软件提示您〗请解压后再运行本软件"),
                           QString::fromUtf8("友情提示："));
    return 0;
  }
  refreshDesktopShortcut(programDir, QApplication::applicationFilePath());
  MainWindow w(options);
  // NAVRELO_TIMING=1 prints the wall clock of the first paint (start-up measurements).
  struct FirstPaint : QObject {
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && !done) {
        done = true;
        std::fprintf(stderr, "first-paint-epoch-ms %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
      }
      return false;
    }
    bool done = false;
  } firstPaint;
  if (qEnvironmentVariableIsSet("NAVRELO_TIMING")) w.installEventFilter(&firstPaint);
  w.show();
  return app.exec();
}

}  // namespace navrelo::ui
