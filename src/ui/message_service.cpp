// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_service.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace navrelo::ui {

namespace {
MessageService* g_installed = nullptr;

QString titleOr(const QString& t) { return t.isEmpty() ? MessageService::defaultTitle() : t; }
}  // namespace

QString MessageService::defaultTitle() { return QStringLiteral("Navrelo取名软件"); }

MessageService& MessageService::current() {
  static MessageService real;
  return g_installed ? *g_installed : real;
}

void MessageService::install(MessageService* service) { g_installed = service; }

void MessageService::information(QWidget* parent, const QString& text, const QString& title) {
  QMessageBox::information(parent, titleOr(title), text);
}

void MessageService::warning(QWidget* parent, const QString& text, const QString& title) {
  QMessageBox::warning(parent, titleOr(title), text);
}

bool MessageService::confirm(QWidget* parent, const QString& text, const QString& title) {
  return QMessageBox::question(parent, titleOr(title), text, QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Cancel) == QMessageBox::Ok;
}

std::optional<QString> MessageService::askText(QWidget* parent, const QString& title,
                                               const QString& prompt, const QString& initial) {
  bool ok = false;
  QString s = QInputDialog::getText(parent, titleOr(title), prompt, QLineEdit::Normal, initial, &ok);
  if (!ok) return std::nullopt;
  return s;
}

QString MessageService::saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                     const QString& suffix) {
  QFileDialog dlg(parent, titleOr(title));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setNameFilter(filter);
  dlg.setDefaultSuffix(suffix);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().first();
}

}  // namespace navrelo::ui
