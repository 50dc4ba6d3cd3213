// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/favourites_window.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "names/favourites.h"
#include "ui/core_bridge.h"
#include "ui/database_damage.h"
#include "ui/html_view.h"
#include "ui/main_window.h"
#include "ui/message_service.h"

namespace navrelo::ui {

// The window is top-level but owned by the main window. It reads the surname and data directory
// from main_, and every database call goes through bridge.
FavouritesWindow::FavouritesWindow(MainWindow& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("FavouritesWindow"));
  setWindowTitle(QString::fromUtf8("自选名字列表"));
  auto* outer = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* reset = new QPushButton(QString::fromUtf8("重设姓氏"), this);
  reset->setObjectName(QStringLiteral("窗口_自选列表_按钮_重设姓氏"));
  auto* preview = new QPushButton(QString::fromUtf8("打印预览"), this);
  preview->setObjectName(QStringLiteral("窗口_自选列表_按钮_打印预览"));
  auto* print = new QPushButton(QString::fromUtf8("打印"), this);
  print->setObjectName(QStringLiteral("窗口_自选列表_按钮_打印"));
  auto* pdf = new QPushButton(QString::fromUtf8("导出PDF"), this);
  pdf->setObjectName(QStringLiteral("窗口_自选列表_按钮_导出PDF"));
  row->addWidget(reset);
  row->addWidget(preview);
  row->addWidget(print);
  row->addWidget(pdf);
  row->addStretch(1);
  outer->addLayout(row);
  auto* split = new QSplitter(this);
  // Favourites sit on the left and the report on the right. The stretch factor gives extra width
  // to the report, starting from 230 and 570 pixels.
  list_ = new QListWidget(split);
  list_->setObjectName(QStringLiteral("窗口_自选列表_列表框1"));
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  view_ = new HtmlView(split);
  view_->setObjectName(QStringLiteral("窗口_自选列表_超文本浏览框1"));
  view_->setPrintTitle(QString::fromUtf8("自选名字"));
  split->addWidget(list_);
  split->addWidget(view_);
  split->setStretchFactor(1, 1);
  split->setSizes({230, 570});
  outer->addWidget(split, 1);

  // One menu serves every popup; deleteAction_ is kept so that popupMenu can retitle it for the
  // entry under the cursor.
  menu_ = new QMenu(QString::fromUtf8("自选右键"), this);
  menu_->setObjectName(QStringLiteral("自选右键"));
  deleteAction_ = menu_->addAction(QString::fromUtf8("删除"));
  deleteAction_->setObjectName(QStringLiteral("自选右键_删除"));
  QAction* all = menu_->addAction(QString::fromUtf8("删除本姓氏下所有自选名字"));
  all->setObjectName(QStringLiteral("自选右键_删除本姓氏下所有自选名字"));
  connect(deleteAction_, &QAction::triggered, this, &FavouritesWindow::deleteSelected);
  connect(all, &QAction::triggered, this, &FavouritesWindow::deleteAllOfSurname);
  connect(reset, &QPushButton::clicked, this, &FavouritesWindow::resetSurname);
  connect(preview, &QPushButton::clicked, view_, &HtmlView::printPreview);
  connect(print, &QPushButton::clicked, view_, &HtmlView::print);
  connect(pdf, &QPushButton::clicked, view_, &HtmlView::exportPdf);
  // An empty text (e.g. the list just emptied) shows nothing, keeping the current page.
  connect(list_, &QListWidget::currentTextChanged, this, [this](const QString& t) {
    if (!t.isEmpty()) showEntry(t);
  });
  connect(list_, &QListWidget::customContextMenuRequested, this, &FavouritesWindow::popupMenu);
  resize(820, 560);
}

void FavouritesWindow::refill() {
  // The blocker keeps clear() and the inserts from firing currentTextChanged, so refill shows only
  // one report, once, at the end.
  QSignalBlocker block(list_);
  list_->clear();
  const auto read = bridge::favouriteEntries(main_, main_.surnameText());
  // A failed read is reported, and the list is still rebuilt, empty.
  if (!read) showFailure(read.failure(), QString::fromUtf8("自选列表"));
  const QStringList entries = read ? *read : QStringList();
  int pos = 0;
  for (const QString& e : entries) {
    auto* item = new QListWidgetItem(e, list_);
    // Each item stores its 1-based position under Qt::UserRole: the first entry 1, the second 2,
    // and so on.
    item->setData(Qt::UserRole, ++pos);
  }
  // The first entry's report is shown without making that entry current, and only when the list
  // has a non-empty first text.
  if (!entries.isEmpty() && !entries.first().isEmpty()) showEntry(entries.first());
}

void FavouritesWindow::showFailure(const Error& why, const QString& title) {
  // Damage goes to the main window's repair handler; any other failure becomes a warning over this
  // window.
  ShowFailure(why, [this, title](const QString& m) { messages().warning(this, m, title); });
}

void FavouritesWindow::showEntry(const QString& entry) {
  const auto found = bridge::favouriteReportPath(main_, entry);
  if (!found) showFailure(found.failure(), QString::fromUtf8("自选列表"));
  const QString path = found ? *found : QString();
  // An entry with no saved report, or a failed read, leaves the previous page in the view.
  if (path.isEmpty()) return;
  view_->showFile(path);
  // The print title keeps the text before the first underscore, e.g. entry "甲乙_丙" prints as
  // "自选名字：甲乙".
  view_->setPrintTitle(QString::fromUtf8("自选名字：") + entry.section(QLatin1Char('_'), 0, 0));
}

void FavouritesWindow::showBlank() {
  // The view shows the path WriteBlankPage returns for the data directory; after a deletion this
  // replaces the removed entry's report.
  const auto blank = names::WriteBlankPage(std::filesystem::path(main_.dataDirectory().toStdU32String()));
  view_->showFile(QString::fromStdU32String(blank.u32string()));
}

void FavouritesWindow::popupMenu(const QPoint& pos) {
  // Right-clicking an item makes it current first, so the menu acts on the row under the cursor;
  // right-clicking empty space keeps the current row.
  if (QListWidgetItem* it = list_->itemAt(pos)) list_->setCurrentItem(it);
  const QString entry = list_->currentItem() ? list_->currentItem()->text() : QString();
  const int us = entry.indexOf(QLatin1Char('_'));
  // The delete caption is rewritten only for entries containing an underscore; otherwise it keeps
  // the caption from an earlier popup.
  if (us >= 0) deleteAction_->setText(QString::fromStdString(names::DeleteMenuCaption(entry.toStdString())));
  menu_->popup(list_->viewport()->mapToGlobal(pos));
}

void FavouritesWindow::deleteSelected() {
  QListWidgetItem* it = list_->currentItem();
  // With no current item there is nothing to delete.
  if (!it) return;
  if (const auto done = bridge::deleteFavourite(main_, it->text()); !done)
    showFailure(done.failure(), QString::fromUtf8("删除失败"));
  // The list is rebuilt even after a failed delete, so that it shows what the database now holds,
  // and then a blank page replaces the report.
  refill();
  showBlank();
}

void FavouritesWindow::deleteAllOfSurname() {
  const QString surname = main_.surnameText();
  const QString text = QString::fromStdString(names::DeleteFavouritesQuestion(surname.toStdString()));
  // Nothing is deleted unless the question is confirmed.
  if (!messages().confirm(this, text, QString::fromUtf8("特别提示"))) return;
  if (const auto done = bridge::deleteFavouritesOfSurname(main_, surname); !done)
    showFailure(done.failure(), QString::fromUtf8("删除失败"));
  refill();
  showBlank();
}

void FavouritesWindow::resetSurname() {
  auto entered = messages().askText(this, QString::fromUtf8("重设姓氏"), QString::fromUtf8("请输入你的姓氏"),
                                    main_.surnameText());
  // Cancelling keeps the previous surname.
  if (!entered) return;
  // The current surname and the surname box are both set before refill, because refill reads the
  // box through surnameText().
  main_.setCurrentSurname(*entered);
  main_.setSurnameText(*entered);
  refill();
}

}  // namespace navrelo::ui
