// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/calendar_pages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "tools/almanac.h"
#include "tools/festivals.h"
#include "ui/tools/tool_widgets.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

using namespace toolkit;

namespace {
// The rows of a list as text, one line each; without rows, the note saying why.
QString listText(const QTreeWidget* list, const QLabel* note) {
  // With no rows the note is returned instead, and after a failed computation that note holds the
  // error text that showMonth or showYear set.
  if (list->topLevelItemCount() == 0) return note->text();
  QStringList lines;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    QStringList cells;
    // Cells are joined by tabs and rows by newlines, so a festival row becomes
    // "date<TAB>name<TAB>kind" on a line of its own.
    for (int c = 0; c < item->columnCount(); ++c) cells << item->text(c);
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n'));
}
}  // namespace

AlmanacPage::AlmanacPage(QWidget* parent) : ToolPage(parent) {
  auto* v = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  // showMonth writes the month zero-padded to two digits (3 becomes "03"), so the month items must
  // use that same form for setCurrentText to find a match.
  year_ = combo(this, "组合框黄道吉日年", numberItems(tools::kFirstAlmanacYear, tools::kLastAlmanacYear), QString());
  month_ = combo(this, "组合框黄道吉日月", numberItems(1, 12, 2), QString());
  row->addWidget(year_);
  row->addWidget(label(this, "", ToQString("年")));
  row->addWidget(month_);
  row->addWidget(label(this, "", ToQString("月")));
  note_ = label(this, "标签黄道吉日说明", QString());
  note_->setWordWrap(true);
  // Stretch 1 gives the note all the spare width of the row.
  row->addWidget(note_, 1);
  v->addLayout(row);
  list_ = table(this, "超级列表框黄道吉日", {ToQString("公历"), ToQString("农历"), ToQString("日柱"), ToQString("值神"), ToQString("神煞"), ToQString("吉凶")});
  v->addWidget(list_, 1);
  QLabel* hint = label(this, "",
                       ToQString("值神与神煞按节气月推算（交节当日即入新月）。青龙、明堂、金匮、天德、玉堂、司命为黄道吉日，"
                         "以红字标出。"));
  hint->setWordWrap(true);  // a narrow window wraps the note instead of cutting it
  v->addWidget(hint);
  // activated is emitted only when the user picks an item, not on setCurrentText, so showMonth
  // setting the boxes does not call run() again.
  connect(year_, &QComboBox::activated, this, [this] { run(); });
  connect(month_, &QComboBox::activated, this, [this] { run(); });
}

bool AlmanacPage::run() {
  // toInt turns "03" into 3, and a box text that is not a number is passed on as 0.
  showMonth(year_->currentText().toInt(), month_->currentText().toInt());
  return true;
}

QString AlmanacPage::answer() const { return listText(list_, note_); }

void AlmanacPage::showMonth(int year, int month) {
  // Setting the boxes here keeps them in step when showMonth is called from outside, not just from
  // run().
  year_->setCurrentText(QString::number(year));
  month_->setCurrentText(QString::number(month).rightJustified(2, QLatin1Char('0')));
  // The list is cleared before computing, so a failed month leaves no rows and answer() falls back
  // to the note with the error.
  list_->clear();
  const tools::AlmanacMonth m = tools::MonthAlmanac(year, month);
  if (!m.ok()) {
    note_->setText(ToQString(m.error));
    return;
  }
  int good = 0;
  QList<QTreeWidgetItem*> rows;
  for (const tools::AlmanacDay& d : m.days) {
    auto* item = new QTreeWidgetItem({ToQString(tools::IsoDate(d.date)), ToQString(d.lunar), ToQString(d.pillar), ToQString(d.zhishen), ToQString(d.spirit),
                                      d.huangdao ? ToQString("黄道吉日") : ToQString("黑道")});
    if (d.huangdao) {
      ++good;
      // Every column of a 黄道 day is drawn in the same red, as the hint below the list promises.
      for (int c = 0; c < item->columnCount(); ++c) item->setForeground(c, QColor(0xB2, 0x22, 0x22));
    }
    rows << item;
  }
  // All rows are added in one call once the whole month is built.
  list_->addTopLevelItems(rows);
  // For example, a month of 30 days with 12 good days reads "本月共30天，其中黄道吉日12天".
  note_->setText(ToQString("本月共%1天，其中黄道吉日%2天").arg(m.days.size()).arg(good));
}

FestivalsPage::FestivalsPage(QWidget* parent) : ToolPage(parent) {
  auto* v = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  year_ = combo(this, "组合框节日年", numberItems(tools::kFirstFestivalYear, tools::kLastFestivalYear), QString());
  row->addWidget(year_);
  row->addWidget(label(this, "", ToQString("年")));
  note_ = label(this, "标签节日大全说明", QString());
  row->addWidget(note_, 1);
  v->addLayout(row);
  list_ = table(this, "超级列表框节日大全", {ToQString("公历日期"), ToQString("节日"), ToQString("类别")});
  v->addWidget(list_, 1);
  connect(year_, &QComboBox::activated, this, [this] { run(); });
}

bool FestivalsPage::run() {
  // Like AlmanacPage::run, this reads the box text, and a text that is not a number is passed as
  // 0.
  showYear(year_->currentText().toInt());
  return true;
}

QString FestivalsPage::answer() const { return listText(list_, note_); }

void FestivalsPage::showYear(int year) {
  year_->setCurrentText(QString::number(year));
  // The list is cleared first so that on error answer() returns the note alone.
  list_->clear();
  const tools::FestivalYear f = tools::FestivalsOfYear(year);
  if (!f.ok()) {
    note_->setText(ToQString(f.error));
    return;
  }
  QList<QTreeWidgetItem*> rows;
  for (const tools::Festival& x : f.festivals) {
    // Any kind that is neither Lunar nor SolarTerm is labelled 公历节日.
    const char* kind = x.kind == tools::Festival::Kind::Lunar       ? "农历节日"
                       : x.kind == tools::Festival::Kind::SolarTerm ? "节气节日"
                                                                    : "公历节日";
    rows << new QTreeWidgetItem({ToQString(tools::IsoDate(x.date)), ToQString(x.name), ToQString(kind)});
  }
  list_->addTopLevelItems(rows);
  // Rows come in the order of f.festivals, and the note claims that order is by date.
  note_->setText(ToQString("%1年的节日，按日期排列").arg(year));
}

}  // namespace navrelo::ui
