// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pages/birth_chart_page.h"
#include "ui/skins/skin.h"

#include <QHBoxLayout>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "chart/chart_page.h"
#include "ui/pages/page_widgets.h"

namespace navrelo::ui {

using namespace pages;

// Builds a read-only text pane that takes all spare height, above a 28-pixel row. The row's button
// does no query itself: its click is passed on as queryRequested, and other code decides what that
// does.
BirthChartPage::BirthChartPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("生辰八字页"));
  auto* outer = new QVBoxLayout(this);
  // The text grows with the window; the query row stays under it.
  outer->setContentsMargins(4, 4, 28, 6);
  text_ = new QTextEdit(this);
  text_->setObjectName(QStringLiteral("生辰八字2"));
  text_->setReadOnly(true);
  outer->addWidget(text_, 1);
  auto* row = new QWidget(this);
  row->setFixedHeight(28);
  auto* l = new QHBoxLayout(row);
  l->setContentsMargins(0, 0, 0, 0);
  auto* query = button(row, "按钮3", "测试八字");
  l->addWidget(label(row, "标签测试八字", "在线测试八字（先在“2生辰八字”页填写姓名）："));
  l->addWidget(query);
  l->addStretch(1);
  outer->addWidget(row);
  connect(query, &QPushButton::clicked, this, &BirthChartPage::queryRequested);
}

void BirthChartPage::fill(const BirthInput& b) {
  // Each call clears the pane and rebuilds it from scratch, so the pane only ever shows the chart
  // of the latest birth passed in.
  text_->clear();
  chart::ChartPageInput in;
  in.year = b.year.toStdString();
  in.month = b.month.toStdString();
  in.day = b.day.toStdString();
  in.hour = b.hour.toStdString();
  in.lateZiNextDay = b.lateZiNextDay;
  QTextCursor cur(text_->document());
  // The chart's colours are chosen for white paper: on a dark skin's field each is lightened
  // until it reads as well as text should (4.5 : 1).
  const QColor field = text_->palette().color(QPalette::Base);
  // Takes a run's colour and returns the colour to paint it with. If the field's lightness is 128
  // or more, the colour is returned unchanged. Otherwise it is made 30% lighter, up to 12 times,
  // until its contrast with the field reaches 4.5. If it still falls short after that, the
  // palette's text colour is used instead.
  auto readable = [this, &field](QColor c) {
    if (field.lightness() >= 128) return c;
    for (int i = 0; i < 12 && contrastRatio(c, field) < 4.5; ++i) c = c.lighter(130);
    return contrastRatio(c, field) < 4.5 ? text_->palette().color(QPalette::Text) : c;  // black stays black
  };
  bool first = true;
  for (const chart::ChartRun& run : chart::birthChartPage(in)) {
    // A run flagged newLine starts a new block, except the first run, so the document never opens
    // with an empty paragraph.
    if (run.newLine && !first) cur.insertBlock();
    first = false;
    QTextCharFormat f;
    f.setForeground(readable(QColor(run.colour.r, run.colour.g, run.colour.b)));
    f.setFontPointSize(run.pointSize);
    QString t = QString::fromStdString(run.text);
    // CRLF is turned into LF so that splitting leaves no stray CR. Each line break inside a run
    // becomes a block break, and every piece keeps the run's format. For example, "a\r\nb" splits
    // into "a" and "b", which are inserted as "a", a new block, then "b".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = t.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
      if (i > 0) cur.insertBlock();
      cur.insertText(lines[i], f);
    }
  }
  // Inserting the text leaves the cursor at the end; moving it to the start keeps the view
  // scrolled to the top.
  text_->moveCursor(QTextCursor::Start);
}

}  // namespace navrelo::ui
