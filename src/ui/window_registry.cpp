// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_registry.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QRadioButton>
#include <QTabWidget>
#include <QUrl>

#include "db/database_file.h"
#include "ui/clock/lunar_clock_window.h"
#include "ui/main_window.h"
#include "ui/message_service.h"
#include "ui/english_name_window.h"
#include "ui/name_attributes_window.h"
#include "ui/nickname_window.h"
#include "ui/name_list.h"
#include "ui/numerology_filter_window.h"
#include "ui/pages/mode_page.h"
#include "ui/poetry_mode_window.h"
#include "ui/skins/skin_window.h"
#include "ui/super_filter_window.h"

namespace navrelo::ui {

namespace {

// The environment the filter, poetry and attribute windows see: the main window's state,
// actions and message service.
WindowEnvPtr makeEnv(MainWindow& main) {
  // Every lambda captures the main window by raw pointer, and every window built from this
  // environment is parented to that main window.
  auto env = std::make_shared<WindowEnv>();
  MainWindow* m = &main;
  // A box stays with the window that asked for it: a box parented to the main window would
  // bring the main window up in front of the one in use.
  auto parent = [m](QWidget* from) -> QWidget* {
    // A box goes to the top-level window of the widget that asked. Without one, it goes to the
    // active window, and only then to the main window.
    if (from) return from->window();
    QWidget* a = QApplication::activeWindow();
    return a ? a : m;
  };
  env->surname = [m] { return m->surnameText(); };
  env->mainModeRadio = [m] { return m->modePage()->checkedRadioName(); };
  env->message = [parent](const QString& title, const QString& text, MsgIcon icon, QWidget* from) {
    // Every icon other than Warning, including None and Question, shows an information box.
    if (icon == MsgIcon::Warning) messages().warning(parent(from), text, title);
    else messages().information(parent(from), text, title);
  };
  env->confirm = [parent](const QString& title, const QString& text, QWidget* from) {
    return messages().confirm(parent(from), text, title);
  };
  env->saveFileName = [parent](const QString& filter, const QString& ext, QWidget* from) {
    QString suffix = ext;
    // The dialog takes the suffix without its dot, so ".txt" becomes "txt".
    if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
    return messages().saveFileName(parent(from), QStringLiteral("导出资料"), filter, suffix);
  };
  env->scoreReport = [m](const QString& name) { m->showScoreReport(name); };
  env->showFavourites = [m] { m->openFavourites(); };
  // OR-ing in the minimised flag keeps other state flags such as maximised.
  env->minimizeMainWindow = [m] { m->setWindowState(m->windowState() | Qt::WindowMinimized); };
  // Back from a window that stood in for it: restored too if a poetry double-click minimised it.
  env->showMainWindow = [m] {
    // The minimised flag is cleared first, because show() alone would leave a minimised main
    // window minimised.
    m->setWindowState(m->windowState() & ~Qt::WindowMinimized);
    m->show();
    m->raise();
    m->activateWindow();
  };
  env->hideMainWindow = [m] { m->hide(); };
  env->programSurname = [m] { return m->currentSurname(); };
  env->skipCaution = [m] { return m->session().skipCaution(); };
  env->gender = [m] { return m->session().genderText(); };
  env->openUrl = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
  env->setClipboard = [](const QString& text) { QApplication::clipboard()->setText(text); };
  env->openSuperFilter = [m] { m->openWindow(AuxWindow::SuperFilter); };
  env->openNumerologyFilter = [m] { m->openWindow(AuxWindow::NumerologyFilter); };
  // These paths may be built from an empty data folder at this point. envFor rewrites them on each
  // opening.
  env->dataDirectory = QDir(main.dataDirectory()).absolutePath().toStdString();
  env->databasePath = (std::filesystem::path(main.dataDirectory().toStdString()) / db::kDatabaseFile).string();
  return env;
}

// The data folder is known only after the start sequence: refresh the paths on each opening.
WindowEnvPtr envFor(MainWindow& m, const WindowEnvPtr& env) {
  env->dataDirectory = QDir(m.dataDirectory()).absolutePath().toStdString();
  env->databasePath = (std::filesystem::path(m.dataDirectory().toStdString()) / db::kDatabaseFile).string();
  // searchHost is filled only once a data folder is known. Until then it stays empty, and
  // SearchUrl reads the host from the folder.
  if (!m.dataDirectory().isEmpty()) env->searchHost = m.session().services().search;
  return env;
}

}  // namespace

void registerAuxWindows(MainWindow& main) {
  // Every factory captures this one shared environment. lastModeLabel and lastModeWord therefore
  // persist across openings, and envFor's refresh is seen by every window.
  WindowEnvPtr env = makeEnv(main);
  main.setWindowFactory(AuxWindow::SuperFilter, [env](MainWindow& m) {
    auto* w = new SuperFilterWindow(envFor(m, env), &m);
    // The windows that show a name list register it with the main window. The skin, nickname and
    // English-name windows do not register one.
    m.registerNameList(AuxWindow::SuperFilter, w->list());
    return w;
  });
  main.setWindowFactory(AuxWindow::NumerologyFilter, [env](MainWindow& m) {
    auto* w = new NumerologyFilterWindow(envFor(m, env), &m);
    m.registerNameList(AuxWindow::NumerologyFilter, w->list());
    return w;
  });
  main.setWindowFactory(AuxWindow::NameAttributes, [env](MainWindow& m) {
    auto* w = new NameAttributesWindow(envFor(m, env), &m);
    m.registerNameList(AuxWindow::NameAttributes, w->list());
    return w;
  });
  main.setWindowFactory(AuxWindow::Skin, [](MainWindow& m) {
    // The skin window takes no environment. It reads the data folder through a callback at each
    // use and reports through the main window's status text.
    return new SkinWindow([&m] { return m.dataDirectory(); }, [&m](const QString& t) { m.setStatusText(t); }, &m);
  });
  main.setWindowFactory(AuxWindow::Poetry, [env](MainWindow& m) {
    auto* w = new PoetryModeWindow(envFor(m, env), &m);
    m.registerNameList(AuxWindow::Poetry, w->list());
    return w;
  });
  registerLunarClock(main);
  // The nickname and English-name windows get the refreshed environment but register no list.
  main.setWindowFactory(AuxWindow::Nickname, [env](MainWindow& m) { return new NicknameWindow(envFor(m, env), &m); });
  main.setWindowFactory(AuxWindow::EnglishName, [env](MainWindow& m) { return new EnglishNameWindow(envFor(m, env), &m); });
}

}  // namespace navrelo::ui
