// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QIcon>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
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

#include "app/about.h"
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

// SIGTERM and SIGINT (a session logging out, kill, Ctrl+C in a terminal) close the window as its
// close button does, so that the data session ends cleanly. The handler only writes the signal's
// number to a pipe (async-signal-safe); the event loop reads it and does the closing.
int signalPipe[2] = {-1, -1};

void onStopSignal(int signo) {
  const int saved = errno;
  const unsigned char b = static_cast<unsigned char>(signo);
  [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &b, 1);
  errno = saved;
}

// False when the pipe or the handlers could not be set up (the default action then stays).
bool closeOnStopSignals(QWidget* window) {
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, qApp, [window = QPointer<QWidget>(window)] {
    unsigned char b[16];
    while (::read(signalPipe[0], b, sizeof b) > 0) {
    }
    // A modal dialog runs its own loop: it goes first, then the window closes as by its close
    // button, and quit() ends every loop still running.
    while (QWidget* modal = QApplication::activeModalWidget()) {
      modal->close();
      if (QApplication::activeModalWidget() == modal) break;
    }
    if (window) window->close();
    QCoreApplication::quit();
  });
  struct sigaction sa {};
  sa.sa_handler = onStopSignal;
  sigemptyset(&sa.sa_mask);
  // A second signal while the closing hangs ends the program the default way.
  sa.sa_flags = SA_RESTART | SA_RESETHAND;
  return ::sigaction(SIGTERM, &sa, nullptr) == 0 && ::sigaction(SIGINT, &sa, nullptr) == 0;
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
  // The class of the window's WM_CLASS (StartupWMClass of the desktop entry) is this name; the
  // desktop file name is the Wayland app id and ties the window to its menu entry and icon.
  QApplication::setApplicationName(QStringLiteral("navrelo"));
  QApplication::setApplicationVersion(QString::fromUtf8(app::kProgramVersion));
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.navrelo.Navrelo"));
  // The theme's icon when the package installed it, else the copy built into the program.
  QApplication::setWindowIcon(
      QIcon::fromTheme(QStringLiteral("io.github.navrelo.Navrelo"), QIcon(QStringLiteral(":/icons/app.svg"))));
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
  closeOnStopSignals(&w);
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
