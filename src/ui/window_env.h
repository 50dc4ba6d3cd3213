// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the filter, poetry and attribute windows need from the rest of the desktop
// application: the main window's surname and mode, the one message service, the export
// dialog, the score report and the favourites window. MainWindow fills it; tests fill it with
// fakes, so that every window can be driven on its own.
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace navrelo::ui {

class NameListView;

enum class MsgIcon { None, Information, Warning, Question };

struct WindowEnv {
  // Main window's 编辑框姓氏, spaces removed.
  std::function<QString()> surname;
  // objectName of the ticked mode radio button of the main window (单选框经典模式 …), or empty.
  std::function<QString()> mainModeRadio;
  // Message boxes: an information/warning box, and an OK/Cancel question (true for OK). Each
  // belongs to the window of `from` (the window in use), not to the main window; without one,
  // to the active window.
  std::function<void(const QString& title, const QString& text, MsgIcon icon, QWidget* from)> message;
  std::function<bool(const QString& title, const QString& text, QWidget* from)> confirm;
  // The save dialog 通用对话框1 ("导出资料"); empty when cancelled.
  std::function<QString(const QString& filter, const QString& defaultExt, QWidget* from)> saveFileName;
  // Stores CurrentName and builds the report, which opens ScoreReportWindow.
  std::function<void(const QString& name)> scoreReport;
  std::function<void()> showFavourites;
  std::function<void()> minimizeMainWindow;
  std::function<void()> showMainWindow;
  std::function<void()> hideMainWindow;
  // The program's current surname (CurrentSurname), which nicknames are judged with.
  std::function<QString()> programSurname;
  // Quality as the profile page holds it: pair runs skip names judged 慎用 for the child of
  // `gender` ("男"/"女"; empty: unknown).
  std::function<bool()> skipCaution;
  std::function<QString()> gender;
  std::function<void(const QString& url)> openUrl;
  std::function<void(const QString& text)> setClipboard;
  // Opens the windows from buttons of other windows ("超级筛选", "数理筛选").
  std::function<void()> openSuperFilter;
  std::function<void()> openNumerologyFilter;

  // Database file (newdata.dll) and data folder used by the engines.
  std::string databasePath;
  std::string dataDirectory;
  // Base URL of the 同名 search (the main window's services, read once); empty: read from the
  // data folder.
  std::string searchHost;

  // The mode label and word survive between openings of the super filter (an unknown mode
  // radio keeps the previous one).
  QString lastModeLabel = QStringLiteral("经典模式");
  QString lastModeWord;


  // Convenience wrappers that tolerate unset hooks.
  void info(const QString& text, const QString& title = QStringLiteral("特别提示"), QWidget* from = nullptr) const {
    if (message) message(title, text, MsgIcon::Information, from);
  }
  void warn(const QString& text, const QString& title = QString(), QWidget* from = nullptr) const {
    if (message) message(title, text, MsgIcon::Warning, from);
  }
  bool ask(const QString& text, const QString& title = QStringLiteral("特别提示"), QWidget* from = nullptr) const {
    return confirm ? confirm(title, text, from) : false;
  }
  QString currentSurname() const { return surname ? surname() : QString(); }
};

using WindowEnvPtr = std::shared_ptr<WindowEnv>;

}  // namespace navrelo::ui
