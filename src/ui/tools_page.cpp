// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools_page.h"

#include <QDate>
#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBox>

#include "ui/html_view.h"
#include "ui/scrolling.h"
#include "ui/tools/calendar_pages.h"
#include "ui/tools/lookup_runner.h"
#include "ui/tools/tool_table.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

// Builds the menu, the fortune button and the inner tabs, then one page per table row. It then
// wires the dictionary and menu signals, fills the almanac and festival pages for today, and
// chooses the almanac. The env refers to *lookups_, so every page shares the one LookupRunner and
// it allows one lookup at a time.
ToolsPage::ToolsPage(CharacterLookup lookUp, AsyncCharacterLookup asyncLookUp, QWidget* parent)
    : QWidget(parent), lookups_(std::make_unique<LookupRunner>()) {
  setObjectName(ToQString("趣味工具页"));

  menu_ = new QToolBox(this);
  menu_->setObjectName(ToQString("卷帘式菜单1"));
  // The list is created without a parent. addItem on the tool box reparents it into the one
  // section titled 节日大全.
  menuItems_ = new QListWidget;
  menuItems_->setObjectName(ToQString("卷帘式菜单1_项目"));
  menu_->addItem(menuItems_, ToQString("节日大全"));

  fortuneButton_ = new QPushButton(ToQString("星座运程"), this);
  fortuneButton_->setObjectName(ToQString("按钮17"));
  connect(fortuneButton_, &QPushButton::clicked, this, &ToolsPage::fortuneRequested);

  inner_ = new QTabWidget(this);
  inner_->setObjectName(ToQString("高级选择夹2"));
  // The menu, not the tab strip, chooses the page.
  inner_->tabBar()->hide();
  const ToolPageEnv env{*lookups_, std::move(lookUp), std::move(asyncLookUp)};
  // Pages are pushed in table order, so pages_[item] is the page of that ToolsItem. The list row
  // and the tab index also match that item.
  for (const ToolPageRow& row : toolPageRows()) {
    ToolPage* page = row.make(env);
    pages_.push_back(page);
    menuItems_->addItem(ToQString(row.caption));
    switch (row.placement) {
      case ToolPageRow::Placement::Tab: inner_->addTab(page, ToQString(row.caption)); break;
      // The tab holds the scrolling wrapper, while pages_ keeps the page itself.
      case ToolPageRow::Placement::ScrollingTab: inner_->addTab(scrollingFrame(page, nullptr), ToQString(row.caption)); break;
      // An empty placeholder tab keeps tab indexes equal to menu rows. The page itself becomes a
      // child of this widget, stays hidden until chosen, and is sized over inner_ in resizeEvent.
      case ToolPageRow::Placement::OverTabs:
        inner_->addTab(new QWidget, ToQString(row.caption));
        page->setParent(this);
        page->hide();
        overTabs_.push_back(page);
        break;
    }
  }
  // This tab comes after every table row, so its index equals pageCount() and no menu row reaches
  // it.
  auto* extra = new HtmlView;
  extra->setObjectName(ToQString("超文本浏览框4"));
  inner_->addTab(extra, ToQString("网页"));

  // The casts hold only while the table builds these classes at these rows.
  almanac_ = static_cast<AlmanacPage*>(page(ToolsAlmanac));
  festivals_ = static_cast<FestivalsPage*>(page(ToolsFestivals));
  dictionary_ = static_cast<DictionaryPage*>(page(ToolsDictionary));
  connect(dictionary_, &DictionaryPage::characterShown, this, &ToolsPage::characterShown);
  connect(menuItems_, &QListWidget::currentRowChanged, this, &ToolsPage::onItemChosen);

  // The shown month and year are today's only at construction. showAlmanac and showFestivals
  // change them later.
  const QDate today = QDate::currentDate();
  showAlmanac(today.year(), today.month());
  showFestivals(today.year());
  menuItems_->setCurrentRow(ToolsAlmanac);
}

// Any lookup still running is stopped before the pages and their widgets go.
ToolsPage::~ToolsPage() { stopLookups(); }

void ToolsPage::stopLookups() {
  // Each page stops its own work first, and then the shared runner stops.
  for (ToolPage* p : pages_) p->stop();
  lookups_->stop();
}

void ToolsPage::setLookupPlaces(LookupPlacesSource places) { lookups_->setPlaces(std::move(places)); }
bool ToolsPage::onlineLookupRunning() const { return lookups_->running(); }

// Row −1 means no current row and is ignored. For a valid row, the tab switches, and among the
// pages lying over the tabs only the chosen one is shown and raised above inner_. Then the page's
// chosen() runs, and for 姓氏起源 the signal follows.
void ToolsPage::onItemChosen(int row) {
  if (row < 0) return;
  inner_->setCurrentIndex(row);
  for (ToolPage* p : overTabs_) {
    p->setVisible(p == page(row));
    if (p == page(row)) p->raise();
  }
  page(row)->chosen();
  if (row == ToolsSurnameOrigin) emit surnameOriginRequested();
}

// window() is checked on the first show. The filter is installed once, on whatever the top-level
// widget is at that time.
void ToolsPage::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (firstShow_ && window()) {
    firstShow_ = false;
    // A lookup still running when the window closes ends before the window's data goes.
    window()->installEventFilter(this);
  }
}

bool ToolsPage::eventFilter(QObject* obj, QEvent* e) {
  // The Close event is still passed on unchanged, so the window closes as usual after lookups are
  // stopped.
  if (obj == window() && e->type() == QEvent::Close) stopLookups();
  return QWidget::eventFilter(obj, e);
}

void ToolsPage::chooseItem(int item) { menuItems_->setCurrentRow(item); }
int ToolsPage::currentItem() const { return menuItems_->currentRow(); }

void ToolsPage::showAlmanac(int year, int month) { almanac_->showMonth(year, month); }
void ToolsPage::showFestivals(int year) { festivals_->showYear(year); }

// Example: a window 1000×700 with this page 860×520 gives innerW = max(200, min(850, 720)) = 720
// and innerH = max(150, min(500, 512)) = 500. menuW is then max(100, 860−720−14) = 126 and the
// menu is 464 high. The button sits at y 474, 28 high, and inner_ starts at x 136.
void ToolsPage::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // 高级选择夹2 is W − 150 by H − 200 of the main window; the menu takes the left column.
  const QWidget* top = window();
  // Without a top-level window, W and H are derived from this widget's own size.
  const int W = top ? top->width() : width() + 8;
  const int H = top ? top->height() : height() + 155;
  const int innerW = std::max(200, std::min(W - 150, width() - 140));
  const int innerH = std::max(150, std::min(H - 200, height() - 8));
  const int menuW = std::max(100, width() - innerW - 14);
  menu_->setGeometry(4, 4, menuW, std::max(100, innerH - 36));
  fortuneButton_->setGeometry(4, 4 + std::max(100, innerH - 36) + 6, menuW, 28);
  inner_->setGeometry(width() - innerW - 4, 4, innerW, innerH);
  for (ToolPage* p : overTabs_) p->setGeometry(inner_->geometry());
}

}  // namespace navrelo::ui
