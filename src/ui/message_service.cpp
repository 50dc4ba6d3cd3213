// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_service.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStandardPaths>

namespace navrelo::ui {

namespace {
// The replacement set by install(), or null while the real dialogs are in use. It is not owned, so
// whoever installs it must keep it alive until install(nullptr) is called.
MessageService* g_installed = nullptr;

// Every dialog passes its title through here, so an empty title means defaultTitle().
QString titleOr(const QString& t) { return t.isEmpty() ? MessageService::defaultTitle() : t; }
}  // namespace

QString MessageService::defaultTitle() { return QStringLiteral("Navrelo取名软件"); }

// The real service is a function-local static built on the first call. An installed service takes
// over every later call, including calls from code that holds only messages().
MessageService& MessageService::current() {
  static MessageService real;
  return g_installed ? *g_installed : real;
}

void MessageService::install(MessageService* service) { g_installed = service; }

int MessageService::titleBarWidth(const QString& title, const QFont& font) {
  QFont bold = font;
  bold.setBold(true);
  // Window menu, minimise, maximise and close, each about a line and a half wide, and margins.
  const int h = QFontMetrics(bold).height();
  // Integer arithmetic: with a line height of 15 and a title advance of 100, the width is 100 + 4
  // * 22 + 30 = 218.
  return QFontMetrics(bold).horizontalAdvance(title) + 4 * (3 * h / 2) + 2 * h;
}

std::unique_ptr<QMessageBox> MessageService::makeBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                                     const QString& text, QMessageBox::StandardButtons buttons) {
  // The spacer added below goes in a new last row spanning every column. It forces the box to at
  // least the title-bar width even when the text is short.
  auto box = std::make_unique<QMessageBox>(icon, titleOr(title), text, buttons, parent);
  // QMessageBox fixes its own size from its layout, so the room is a spacer across the layout.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
    grid->addItem(new QSpacerItem(titleBarWidth(box->windowTitle(), box->font()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  return box;
}

QString MessageService::inDocuments(const QString& fileName) {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Used when the platform reports no documents folder.
  if (dir.isEmpty()) dir = QDir::homePath();
  return QDir(dir).filePath(fileName);
}

void MessageService::information(QWidget* parent, const QString& text, const QString& title) {
  // The box lives only until exec() returns, and its answer is ignored.
  makeBox(parent, QMessageBox::Information, title, text, QMessageBox::Ok)->exec();
}

void MessageService::warning(QWidget* parent, const QString& text, const QString& title) {
  makeBox(parent, QMessageBox::Warning, title, text, QMessageBox::Ok)->exec();
}

bool MessageService::confirm(QWidget* parent, const QString& text, const QString& title) {
  auto box = makeBox(parent, QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel);
  // Cancel is the default, so pressing Enter declines instead of confirming.
  box->setDefaultButton(QMessageBox::Cancel);
  return box->exec() == QMessageBox::Ok;
}

std::optional<QString> MessageService::askText(QWidget* parent, const QString& title,
                                               const QString& prompt, const QString& initial) {
  QInputDialog dlg(parent);
  dlg.setWindowTitle(titleOr(title));
  dlg.setLabelText(prompt);
  dlg.setTextValue(initial);
  // Applies the same title-bar width rule as makeBox.
  dlg.setMinimumWidth(titleBarWidth(dlg.windowTitle(), dlg.font()));
  // A cancelled dialog gives nullopt, while an accepted empty text gives an empty string.
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.textValue();
}

QString MessageService::saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                     const QString& suffix, const QString& suggested) {
  QFileDialog dlg(parent, titleOr(title));
  if (!suggested.isEmpty()) {
    // The suggested path is split so the dialog opens in its folder with its file name already
    // filled in.
    dlg.setDirectory(QFileInfo(suggested).absolutePath());
    dlg.selectFile(QFileInfo(suggested).fileName());
  }
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setNameFilter(filter);
  dlg.setDefaultSuffix(suffix);
  // An empty result stands for a cancel and also for an accept with no file selected.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().first();
}

}  // namespace navrelo::ui
