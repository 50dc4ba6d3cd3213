#include "ui/desktop.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <cstdio>
#include <ctime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <cstring>

#include "app/startup.h"
#include "ui/app_style.h"
#include "ui/main_window.h"
#include "ui/message_service.h"

namespace navrelo::ui {

namespace {

// Started from inside an archive viewer's temporary folder: refuse and ask to unpack first. A
// build tree (CMakeCache.txt beside the program) is never such a folder, wherever it lives.
bool runningFromTemp(const QString& programDir) {
  if (QFile::exists(QDir(programDir).filePath(QStringLiteral("CMakeCache.txt")))) return false;
  return app::runsFromTemporaryFolder(pathOf(programDir), app::temporaryFolder());
}

}  // namespace

bool installQtTranslations() {
  // The program speaks Chinese whatever the system locale: Qt's dialogs must match its texts.
  static QTranslator* qtbase = nullptr;
  if (qtbase) return true;
  auto* t = new QTranslator(qApp);
  if (!t->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  QApplication::installTranslator(t);
  qtbase = t;
  return true;
}

int runDesktop(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("navrelo"));
  installQtTranslations();
  QApplication::setStyle(new AppStyle(QApplication::style()->name()));
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
                    QStringLiteral("WenQuanYi Micro Hei"), font.family()});
  // Han and Latin text is drawn glyph by glyph from the font's character map: those scripts need
  // no OpenType shaping, and skipping it spares HarfBuzz reading the CJK fonts' large layout
  // tables (about a tenth of the start-up). Scripts that need shaping are still shaped.
  font.setStyleStrategy(QFont::PreferNoShaping);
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
    messages().information(nullptr, QString::fromUtf8(app::kTempFolderMessage), QString::fromUtf8(app::kTempFolderTitle));
    return 0;
  }
  app::refreshDesktopShortcut(app::desktopFolder(), pathOf(QApplication::applicationFilePath()));
  MainWindow w(options);
  // NAVRELO_TIMING=1 prints the wall clock of the first paint and the CPU time spent by then
  // (start-up measurements).
  struct FirstPaint : QObject {
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && !done) {
        done = true;
        std::fprintf(stderr, "first-paint-epoch-ms %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        std::fprintf(stderr, "first-paint-cpu-ms %.1f\n", cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6);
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
