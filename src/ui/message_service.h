// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every message box, confirmation, one-line input and save dialog of the desktop application
// goes through the installed MessageService, so that tests can answer them without a screen.
#include <QMessageBox>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace navrelo::ui {

class MessageService {
 public:
  virtual ~MessageService() = default;
  // Title "" means the program's name.
  virtual void information(QWidget* parent, const QString& text, const QString& title = {});
  virtual void warning(QWidget* parent, const QString& text, const QString& title = {});
  // OK/Cancel box; true for OK.
  virtual bool confirm(QWidget* parent, const QString& text, const QString& title);
  // One-line input box; nullopt when cancelled.
  virtual std::optional<QString> askText(QWidget* parent, const QString& title, const QString& prompt,
                                         const QString& initial = {});
  // Save dialog; empty when cancelled. `filter` like "*.txt", `suffix` like "txt".
  // `suggested` is the path the dialog starts with (folder and file name); empty: none.
  virtual QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                               const QString& suffix, const QString& suggested = {});

  static MessageService& current();
  // Installs a replacement (tests); nullptr restores the real dialogs. Not owned.
  static void install(MessageService* service);

  static QString defaultTitle();

  // The box the real service shows, not yet shown: wide enough for its whole title in the
  // title bar (a short message alone makes a box so narrow that the window manager elides
  // the title: 特…示).
  static std::unique_ptr<QMessageBox> makeBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons buttons);
  // The width a window needs for `title` in its title bar: the text in a bold face, as title
  // bars draw it, beside the window menu and the three buttons.
  static int titleBarWidth(const QString& title, const QFont& font);
  // `fileName` in the user's documents folder: where a save dialog starts.
  static QString inDocuments(const QString& fileName);
};

inline MessageService& messages() { return MessageService::current(); }

}  // namespace navrelo::ui
