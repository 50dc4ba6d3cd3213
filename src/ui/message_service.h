// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every message box, confirmation, one-line input and save dialog of the desktop application
// goes through the installed MessageService, so that tests can answer them without a screen.
#include <QString>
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
  virtual QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                               const QString& suffix);

  static MessageService& current();
  // Installs a replacement (tests); nullptr restores the real dialogs. Not owned.
  static void install(MessageService* service);

  static QString defaultTitle();
};

inline MessageService& messages() { return MessageService::current(); }

}  // namespace navrelo::ui
