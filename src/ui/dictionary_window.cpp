// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dictionary_window.h"

#include <QGroupBox>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/html_view.h"
#include "ui/main_window.h"
#include "ui/make_button.h"
#include "ui/message_service.h"

namespace navrelo::ui {

// The window is top-level (Qt::Window) but parented to the main window, so it is destroyed with
// it; lookups go through main_.
DictionaryWindow::DictionaryWindow(MainWindow& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("DictionaryWindow"));
  setWindowTitle(QString::fromUtf8("新华字典"));
  auto* outer = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* back = makeButton(this, "超级按钮后退", "后退");
  auto* search = makeButton(this, "超级按钮搜索汉字", "搜索汉字");
  auto* forward = makeButton(this, "超级按钮前进", "前进");
  auto* print = makeButton(this, "超级按钮打印", "打印");
  auto* pdf = makeButton(this, "超级按钮导出PDF", "导出PDF");
  auto* close = makeButton(this, "超级按钮关闭", "关闭");
  for (QPushButton* b : {back, search, forward, print, pdf, close}) row->addWidget(b);
  row->addStretch(1);
  outer->addLayout(row);

  // 搜索汉字 shows the search panel, and 取消 or a finished lookup hides it. 确定 and Return both go to
  // searchTyped.
  searchPanel_ = new QGroupBox(QString::fromUtf8("搜索汉字"), this);
  searchPanel_->setObjectName(QStringLiteral("分组框1"));
  auto* pl = new QHBoxLayout(searchPanel_);
  pl->addWidget(new QLabel(QString::fromUtf8("请输入要查的汉字："), searchPanel_));
  input_ = new QLineEdit(searchPanel_);
  input_->setObjectName(QStringLiteral("编辑框1"));
  input_->setMaximumWidth(80);
  auto* ok = makeButton(searchPanel_, "按钮确定", "确定");
  auto* cancel = makeButton(searchPanel_, "按钮取消", "取消");
  pl->addWidget(input_);
  pl->addWidget(ok);
  pl->addWidget(cancel);
  pl->addStretch(1);
  outer->addWidget(searchPanel_);

  view_ = new HtmlView(this);
  view_->setObjectName(QStringLiteral("超文本浏览框1"));
  view_->setPrintTitle(QString::fromUtf8("新华字典"));
  outer->addWidget(view_, 1);

  // Back and forward step through the HtmlView's own history of shown pages.
  connect(back, &QPushButton::clicked, view_, &HtmlView::backward);
  connect(forward, &QPushButton::clicked, view_, &HtmlView::forward);
  connect(search, &QPushButton::clicked, this, &DictionaryWindow::showSearchPanel);
  connect(cancel, &QPushButton::clicked, searchPanel_, &QWidget::hide);
  connect(ok, &QPushButton::clicked, this, &DictionaryWindow::searchTyped);
  connect(input_, &QLineEdit::returnPressed, this, &DictionaryWindow::searchTyped);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // The shown page goes to the printer (or into a PDF), not just a bare print dialog.
  connect(print, &QPushButton::clicked, view_, &HtmlView::print);
  connect(pdf, &QPushButton::clicked, view_, &HtmlView::exportPdf);
  resize(640, 520);
}

void DictionaryWindow::showSearchPanel() {
  searchPanel_->show();
  // The last character stays as a reminder, selected, so that what is typed replaces it.
  input_->selectAll();
  input_->setFocus();
}

void DictionaryWindow::searchTyped() {
  const QString typed = input_->text().trimmed();
  // toUcs4 counts code points, not UTF-16 units, so a Han character outside the Basic Multilingual
  // Plane is one point even though it is two QChars long.
  const auto points = typed.toUcs4();
  // Empty input, two or more characters, or one non-Han character such as "a" are all refused. The
  // text is then reselected so that retyping replaces it.
  if (points.size() != 1 || QChar::script(points[0]) != QChar::Script_Han) {
    messages().warning(this, QString::fromUtf8("请输入一个汉字"), QString::fromUtf8("搜索汉字"));
    input_->selectAll();
    input_->setFocus();
    return;
  }
  lookUp(typed);
}

void DictionaryWindow::lookUp(const QString& character) {
  searchPanel_->hide();
  // The print title names the looked-up character, e.g. "新华字典：好", so a printed or exported page
  // says what it shows.
  view_->setPrintTitle(QString::fromUtf8("新华字典：") + character.trimmed());
  // The page comes back through a callback. If the view has been destroyed by the time it runs,
  // the QPointer is null and the page is dropped.
  main_.lookUpCharacter(character, [view = QPointer<HtmlView>(view_)](const CharacterPage& page) {
    if (!view) return;
    // A page with a file is loaded from disk. Otherwise its error text takes the view's place as
    // plain text.
    if (!page.file.isEmpty()) view->showFile(page.file);
    else view->setPlainText(page.error);
  });
}

}  // namespace navrelo::ui
