// SPDX-License-Identifier: GPL-3.0-or-later
// navrelo-desktop: no command opens the window; a command runs the command line with the
// platform services (Qt's time zones) that the core-only navrelo hands over to this program.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/desktop_services.h"
#include "cli/registry.h"
#include "platform/world_time.h"
#ifdef NAVRELO_HAVE_GUI
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include "ui/desktop.h"
#endif

namespace {

#ifdef NAVRELO_HAVE_GUI
constexpr const char* kNoDisplay = "没有可用的图形界面；命令行用法见 navrelo --help";

[[noreturn]] void noDisplay() {
  std::fprintf(stderr, "navrelo: %s\n", kNoDisplay);
  std::fflush(stderr);
  std::_Exit(2);
}

QtMessageHandler qtDefaultHandler = nullptr;

// Qt ends the process with an abort when no platform plugin can start (no display, a display
// that refuses the connection, a missing plugin): say so and exit cleanly instead.
void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && QCoreApplication::startingUp()) noDisplay();
  if (qtDefaultHandler) qtDefaultHandler(type, context, message);
  else std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

bool nonEmptyEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}
#endif

const navrelo::cli::WorldTimeService kWorldTime{navrelo::platform::utcNow, navrelo::platform::utcOfLocal,
                                                navrelo::platform::worldClockTexts};

}  // namespace

int main(int argc, char** argv) {
  navrelo::cli::setWorldTimeService(&kWorldTime);
  std::vector<std::string> args(argv + 1, argv + argc);
  // Nothing but the global --data-root DIR: the desktop application. Anything else, including
  // a --data-root without its folder, goes to the command line, which explains what is wrong.
  if (navrelo::cli::startsDesktop(args)) {
#ifdef NAVRELO_HAVE_GUI
    // No platform named and no display to talk to: nothing Qt could show.
    if (!nonEmptyEnv("QT_QPA_PLATFORM") && !nonEmptyEnv("DISPLAY") && !nonEmptyEnv("WAYLAND_DISPLAY")) noDisplay();
    qtDefaultHandler = qInstallMessageHandler(onQtMessage);
    return navrelo::ui::runDesktop(argc, argv);
#else
    std::cerr << "navrelo: built without the desktop application; commands:\n";
    return navrelo::cli::run({"--help"}, std::cout, std::cerr);
#endif
  }
  return navrelo::cli::run(args, std::cout, std::cerr);
}
