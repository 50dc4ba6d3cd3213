// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pages/result_list_page.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "db/database.h"
#include "names/name_lists.h"
#include "ui/database_damage.h"
#include "ui/flow_layout.h"
#include "ui/name_list.h"
#include "ui/pages/page_widgets.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

using namespace pages;

// The high-score page gets the scored header and header-click sorting but no counters, so
// setCounters does nothing on it. Each button entry pairs the action onButton dispatches with its
// objectName and caption, and the buttons appear in the row in this order.
ResultListLayout highScoreLayout() {
  ResultListLayout s{domain::NameMode::HighScore, "高分模式页"};
  s.highScoreHeader = true;
  s.sortOnHeaderClick = true;
  s.buttons = {{ResultButton::Again, "按钮高分模式生成", "再次生成"},
               {ResultButton::Sort, "按钮高分模式排序", "按评分排序"},
               {ResultButton::ExportText, "按钮高分模式导出名字文本", "导出名字(文本)"},
               {ResultButton::ExportCsv, "按钮高分模式导出名字", "导出名字(电子表格)"}};
  return s;
}

ResultListLayout classicLayout() {
  ResultListLayout s{domain::NameMode::Classic, "经典模式页"};
  // classic makes the constructor build the list with makeClassicList, which is never passed
  // highScoreHeader.
  s.classic = true;
  s.buttons = {{ResultButton::Again, "按钮经典生成", "再次生成"},
               {ResultButton::Attributes, "按钮查看各名字属性", "查看各名字五行属性"}};
  return s;
}

ResultListLayout celebrityLayout() {
  ResultListLayout s{domain::NameMode::Celebrity, "明星模式页"};
  // This is the only one of the three layouts that sets counters, so only this page creates the
  // done_ and left_ labels.
  s.counters = true;
  s.sortOnHeaderClick = true;
  s.buttons = {{ResultButton::Again, "按钮11", "再次生成"},
               {ResultButton::Sort, "按钮明星模式排序", "按评分排序"},
               {ResultButton::Copy, "按钮明星模式复制名字", "复制名字"},
               {ResultButton::ExportText, "按钮13", "导出名字(文本)"},
               {ResultButton::ExportCsv, "按钮9", "导出名字(电子表格)"}};
  return s;
}

QString ResultListPage::modeWord() const { return ToQString(domain::modeRow(layout_.mode).word); }

ResultListPage::ResultListPage(Session& session, ResultListLayout layout, QWidget* parent)
    : QWidget(parent), session_(session), layout_(std::move(layout)) {
  setObjectName(ToQString(layout_.pageName));
  auto* outer = new QVBoxLayout(this);
  // The list grows with the window; the button row stays under it.
  outer->setContentsMargins(4, 4, 6, 38);
  outer->setSpacing(6);
  const QString listName = ToQString(domain::modeRow(layout_.mode).listName);
  // The list takes stretch factor 1 so it, not the button row, absorbs extra height.
  list_ = layout_.classic ? makeClassicList(this, listName) : makeNameList(this, listName, layout_.highScoreHeader);
  outer->addWidget(list_, 1);
  // The counters and buttons wrap onto a second row in a narrow window rather than being cut.
  auto* row = new QWidget(this);
  auto* l = new FlowLayout(row, 6);
  if (layout_.counters) {
    // Each caption and its number sit in one sub-widget so the flow layout wraps them as a pair;
    // the number label is returned so setCounters can update it.
    auto counter = [row, l](const char* captionName, const char* caption, const char* numberName) {
      auto* pair = new QWidget(row);
      auto* pl = new QHBoxLayout(pair);
      pl->setContentsMargins(0, 0, 10, 0);
      pl->setSpacing(2);
      pl->addWidget(label(pair, captionName, caption));
      QLabel* number = label(pair, numberName, "0");
      pl->addWidget(number);
      l->addWidget(pair);
      return number;
    };
    done_ = counter("标签明星模式已生成", "名字已生成：", "标签明星模式名字数");
    left_ = counter("标签明星模式还差", "距名字完成还差：", "标签明星模式名字数1");
  }
  for (const auto& b : layout_.buttons) {
    auto* w = button(row, b.objectName, b.caption);
    l->addWidget(w);
    // The action is copied into the lambda so each button dispatches its own entry.
    const ResultButton action = b.action;
    connect(w, &QPushButton::clicked, this, [this, action] { onButton(action); });
  }
  outer->addWidget(row);
  if (layout_.sortOnHeaderClick)
    connect(list_->header(), &QHeaderView::sectionClicked, this, [this] { sortByScore(); });
  // Rows the worker hands to ctx.row are appended with sortSurname_, the surname read when the
  // sort started, so a later profile edit does not change how those rows are shown.
  sort_.setRowSink([this](std::vector<QStringList>& rows) {
    list_->appendTexts(rows, sortSurname_, false);
  });
  sort_.setErrorSink([this](const std::string& e) {
    session_.requestStatus(ToQString("按评分排序失败：") + QString::fromStdString(e));
  });
}

ResultListPage::~ResultListPage() = default;

void ResultListPage::setCounters(int done, int planned) {
  // done_ and left_ are created together, so checking done_ covers both.
  if (!done_) return;
  done_->setText(QString::number(done));
  // The remainder is planned minus done, e.g. planned 50 and done 12 shows 38; nothing clamps it
  // at zero.
  left_->setText(QString::number(planned - done));
}

void ResultListPage::onButton(ResultButton action) {
  switch (action) {
    case ResultButton::Again: emit againRequested(); break;
    case ResultButton::Sort: sortByScore(); break;
    case ResultButton::Copy:
      QApplication::clipboard()->setText(QString::fromStdString(names::CelebrityCopyText(listCells(list_))));
      break;
    case ResultButton::ExportText: exportNameList(this, list_, false); break;
    case ResultButton::ExportCsv: exportNameList(this, list_, true); break;
    case ResultButton::Attributes: session_.requestWindow(AuxWindow::NameAttributes); break;
  }
}

void ResultListPage::sortByScore() {
  // The list is emptied before the database check, so without a database file the sort leaves an
  // empty list.
  list_->clear();
  const auto file = session_.databaseFile();
  if (file.empty()) return;
  // Surname and mode are copied into std::string values before the task starts, so the worker
  // reads only its own copies.
  sortSurname_ = session_.surnameText();
  const std::string surname = sortSurname_.toStdString();
  const std::string mode(domain::modeRow(layout_.mode).word);
  sort_.start([this, file, surname, mode](RunController<QStringList>::Context& ctx) {
    // The database is opened inside the task, once per sort.
    db::Database d = db::Database::open(file);
    const auto rows = names::ScoreSortedList(d, surname, mode);
    if (!rows) {
      // A failure is posted back and reported through the status line with the same prefix the
      // error sink uses.
      ctx.post([this, why = rows.failure()] {
        ShowFailure(why, [this](const QString& m) { session_.requestStatus(ToQString("按评分排序失败：") + m); });
      });
      return;
    }
    for (const auto& r : *rows) {
      // Cancellation is checked before each row; rows already sent stay in the list.
      if (ctx.cancelled()) return;
      QStringList cells;
      for (const auto& c : r) cells << QString::fromStdString(c);
      ctx.row(std::move(cells));
    }
  });
}

}  // namespace navrelo::ui
