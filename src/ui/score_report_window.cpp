// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/score_report_window.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

#include "numerology/score_report.h"
#include "ui/flow_layout.h"
#include "ui/html_view.h"
#include "ui/main_window.h"
#include "ui/make_button.h"

namespace navrelo::ui {

ScoreReportWindow::ScoreReportWindow(MainWindow& main) : QWidget(&main, Qt::Window), main_(main) {
  setObjectName(QStringLiteral("ScoreReportWindow"));
  setWindowTitle(QString::fromUtf8("名字评分  双击此处可 最大化/标准显示  切换"));
  // Closing only hides the window, so the same object, with its buttons and view, is shown again
  // by the next showReport instead of being rebuilt.
  setAttribute(Qt::WA_DeleteOnClose, false);
  buttons_ = new QWidget(this);
  // The row wraps in a narrow window rather than cutting its last buttons.
  auto* row = new FlowLayout(buttons_, 4);
  auto* total = makeButton(buttons_, "按钮1", "总评");
  auto* origin = makeButton(buttons_, "按钮姓氏", "姓氏起源");
  given_[0] = makeButton(buttons_, "按钮名一", "名一");
  given_[1] = makeButton(buttons_, "按钮名二", "名二");
  given_[2] = makeButton(buttons_, "按钮名三", "名三");
  auto* noWomen = makeButton(buttons_, "按钮6", "关于女性不宜");
  auto* fav = makeButton(buttons_, "按钮5", "加入自选");
  auto* concise = makeButton(buttons_, "按钮4", "精简总评");
  auto* preview = makeButton(buttons_, "按钮2", "打印预览");
  auto* print = makeButton(buttons_, "按钮3", "打印");
  auto* pdf = makeButton(buttons_, "按钮导出PDF", "导出PDF");
  // The order of this list is the order the buttons appear in the row, and so the order in which
  // they wrap.
  for (QPushButton* b : {total, origin, given_[0], given_[1], given_[2], noWomen, fav, concise, preview, print, pdf})
    row->addWidget(b);
  view_ = new HtmlView(this);
  view_->setObjectName(QStringLiteral("超文本浏览框1"));
  view_->setPrintTitle(QString::fromUtf8("名字评分"));

  // Each click joins the name to the data folder as it is at that moment, through showDataFile.
  connect(total, &QPushButton::clicked, this, [this] { showDataFile(QStringLiteral("mzpf.htm")); });
  connect(origin, &QPushButton::clicked, this, [this] { showDataFile(QStringLiteral("xsqy.htm")); });
  connect(concise, &QPushButton::clicked, this, [this] { showDataFile(QStringLiteral("mzpfjj.htm")); });
  // Each lambda keeps its own button, so lookUp reads the caption that showReport last gave it
  // rather than a fixed character.
  for (QPushButton* b : given_) connect(b, &QPushButton::clicked, this, [this, b] { lookUp(b); });
  connect(noWomen, &QPushButton::clicked, this, &ScoreReportWindow::showNoWomen);
  // The favourite added is the main window's report name, not any text read from this window.
  connect(fav, &QPushButton::clicked, this, [this] { main_.addToFavourites(main_.reportFullName(), true, this); });
  // Preview, print and PDF export act on whatever page the view holds at the time of the click.
  connect(preview, &QPushButton::clicked, view_, &HtmlView::printPreview);
  connect(print, &QPushButton::clicked, view_, &HtmlView::print);
  connect(pdf, &QPushButton::clicked, view_, &HtmlView::exportPdf);
  resize(800, 600);
}

void ScoreReportWindow::showReport() {
  showDataFile(QStringLiteral("mzpf.htm"));
  view_->setPrintTitle(QString::fromUtf8("名字评分：") + main_.reportFullName());
  // The given name follows the surname's characters (one or two, from the scoring page).
  const auto given = numerology::GivenNameButtons(main_.reportFullName().toStdString(),
                                                  main_.scoringSurname().toStdString());
  const char* captions[] = {"名一", "名二", "名三"};
  for (int i = 0; i < 3; ++i) {
    // Entries past the third are ignored. With two entries, buttons 0 and 1 show them and button 2
    // is hidden.
    const bool shown = i < static_cast<int>(given.size());
    given_[i]->setVisible(shown);
    // A hidden button gets its default caption back, so a character from an earlier, longer name
    // is not left on it.
    given_[i]->setText(shown ? QString::fromStdString(given[i]) : QString::fromUtf8(captions[i]));
  }
}

void ScoreReportWindow::showDataFile(const QString& file) {
  view_->showFile(QDir(main_.dataDirectory()).filePath(file));
}

void ScoreReportWindow::lookUp(QPushButton* b) {
  QString ch = b->text();
  ch.remove(QLatin1Char(' '));
  // The callback holds a QPointer to the view, not this. If the view is destroyed before the
  // callback runs, the callback returns without touching anything.
  main_.lookUpCharacter(ch, [view = QPointer<HtmlView>(view_)](const CharacterPage& page) {
    if (!view) return;
    if (!page.file.isEmpty()) view->showFile(page.file);
    else view->setPlainText(page.error);
  });
}

void ScoreReportWindow::showNoWomen() {
  const auto path = numerology::WriteNoWomenPage(std::filesystem::path(main_.dataDirectory().toStdU32String()));
  // On failure the error goes to the main window's status line and the view keeps its previous
  // page.
  if (!path) return main_.setStatusText(QString::fromStdString(path.error()));
  view_->showFile(QString::fromStdU32String(path->u32string()));
}

void ScoreReportWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The window has no layout, so the children are placed by hand. The flow layout reports how tall
  // its wrapped rows are at the inner width. For example, at 800×600 with a row height of 30, the
  // buttons take (6,6,788,30) and the view takes (6,42,785,552), which leaves a 6 px bottom
  // margin.
  const int rowHeight = buttons_->layout()->heightForWidth(width() - 12);
  buttons_->setGeometry(6, 6, width() - 12, rowHeight);
  view_->setGeometry(6, 12 + rowHeight, width() - 15, height() - 18 - rowHeight);
}

void ScoreReportWindow::mouseDoubleClickEvent(QMouseEvent* e) {
  // The caption invites a double click to switch between maximised and normal.
  if (isMaximized())
    showNormal();
  else
    showMaximized();
  e->accept();
}

}  // namespace navrelo::ui
