// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ziwei_page.h"
#include "ui/scrolling.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTime>
#include <QVBoxLayout>

#include "divination/ziwei/ziwei_chart.h"
#include "divination/ziwei/ziwei_text.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

namespace {

namespace zw = navrelo::divination::ziwei;

QComboBox* numberCombo(QWidget* parent, const char* name, int from, int to, int current) {
  auto* c = new QComboBox(parent);
  c->setObjectName(ToQString(name));
  for (int i = from; i <= to; ++i) c->addItem(QString::number(i));
  c->setCurrentText(QString::number(current));
  c->setMaxVisibleItems(16);
  return c;
}

// One radio per option; the button id is the option's value, the first one starts checked.
QButtonGroup* radioGroup(QGroupBox* box, const std::initializer_list<std::pair<const char*, int>>& options) {
  auto* group = new QButtonGroup(box);
  auto* l = new QVBoxLayout(box);
  l->setContentsMargins(6, 2, 6, 2);
  l->setSpacing(1);
  for (const auto& [caption, id] : options) {
    auto* r = new QRadioButton(ToQString(caption), box);
    QString name = ToQString(caption).trimmed();
    name = ToQString("单选框") + name.left(name.indexOf(QLatin1Char('(')) < 0 ? name.size() : name.indexOf(QLatin1Char('(')));
    r->setObjectName(name);
    group->addButton(r, id);
    l->addWidget(r);
  }
  group->buttons().first()->setChecked(true);
  return group;
}

// The grid's box-drawing and ideographic characters are as wide as two Latin ones only in a
// monospaced CJK face, and exactly so (no fraction of a pixel adding up along a line) at even
// pixel sizes with full hinting.
QFont chartFont() {
  QFont f(ToQString("Noto Sans Mono CJK SC"));
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setPixelSize(12);
  return f;
}

}  // namespace

ZiweiPage::ZiweiPage(QWidget* parent) : QWidget(parent), minute_([] { return QTime::currentTime().minute(); }) {
  setObjectName(ToQString("紫微排盘页"));

  text_ = new QPlainTextEdit(this);
  text_->setObjectName(ToQString("编辑框紫微斗数排盘"));
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(chartFont());

  options_ = new QGroupBox(this);
  options_->setObjectName(ToQString("分组框紫微斗数排盘"));
  auto* col = new QVBoxLayout(options_);
  col->setContentsMargins(6, 6, 6, 6);

  auto* form = new QFormLayout;
  form->setContentsMargins(0, 0, 0, 0);
  year_ = numberCombo(options_, "组合框紫微斗数排盘1", 1901, 2050, 2016);
  month_ = numberCombo(options_, "组合框紫微斗数排盘2", 1, 12, 1);
  day_ = numberCombo(options_, "组合框紫微斗数排盘3", 1, 31, 1);
  hour_ = numberCombo(options_, "组合框紫微斗数排盘4", 0, 23, 0);
  form->addRow(ToQString("年"), year_);
  form->addRow(ToQString("月"), month_);
  form->addRow(ToQString("日"), day_);
  form->addRow(ToQString("时"), hour_);
  col->addLayout(form);

  auto* sexRow = new QHBoxLayout;
  auto* male = new QRadioButton(ToQString("男命"), options_);
  male->setObjectName(ToQString("单选框男命"));
  male->setChecked(true);
  female_ = new QRadioButton(ToQString("女命"), options_);
  female_->setObjectName(ToQString("单选框女命"));
  sexRow->addWidget(male);
  sexRow->addWidget(female_);
  col->addLayout(sexRow);

  auto* chartBox = new QGroupBox(ToQString("命盘详细度"), options_);
  chartBox->setObjectName(ToQString("分组框命盘详细度"));
  chartDetail_ = radioGroup(chartBox, {{"完整盘(90颗星) ", 3}, {"常见盘(66颗星) ", 2}, {"简盘(35颗星) ", 1},
                                       {"极简盘(30颗星) ", 0}});
  col->addWidget(chartBox);

  auto* starBox = new QGroupBox(ToQString("星曜详细度"), options_);
  starBox->setObjectName(ToQString("分组框星曜详细度"));
  starDetail_ = radioGroup(starBox, {{"辅曜星等  ", 3}, {"正曜星等 ", 2}, {"增长生十二运", 1}, {"忽略 ", 0}});
  col->addWidget(starBox);

  col->addStretch(1);

  ok_ = new QPushButton(ToQString("确定"), this);
  ok_->setObjectName(ToQString("按钮紫微斗数排盘"));
  connect(ok_, &QPushButton::clicked, this, &ZiweiPage::drawChart);

  // The birth chart (page 10) changes the year at 立春, this chart at 春节: a birth between the
  // two gets two different year pillars, both right by their own rule.
  yearNote_ = new QLabel(ToQString("说明：紫微斗数以春节（正月初一）作为一年的开始，生辰八字则以立春换年。"
                           "生在立春与春节之间的宝宝，两处排出的年柱会相差一年，各按各的规矩，并非出错。"),
                         this);
  yearNote_->setObjectName(ToQString("标签紫微换年说明"));
  yearNote_->setWordWrap(true);
  yearNote_->setStyleSheet(ToQString("color:palette(link-visited);"));  // the skin's note colour

  // A moment the user picks replaces the profile's, minute included.
  for (QComboBox* c : {year_, month_, day_, hour_})
    connect(c, &QComboBox::activated, this, [this] { birthMinute_.reset(); });
  drawChart();  // never an empty box: the form's moment until the profile's arrives
}

void ZiweiPage::takeBirth(const BirthInput& b) {
  const std::pair<QComboBox*, QString> parts[] = {{year_, b.year}, {month_, b.month}, {day_, b.day}, {hour_, b.hour}};
  for (const auto& [box, value] : parts) {
    const QString plain = QString::number(value.toInt());
    if (box->findText(plain) < 0) {
      // A moment the boxes cannot show is said, never replaced by another one.
      text_->setPlainText(ToQString("无法排盘：宝宝信息中的出生时间 %1-%2-%3 %4时 不在本页可选的范围内")
                              .arg(b.year, b.month, b.day, b.hour));
      return;
    }
  }
  for (const auto& [box, value] : parts) box->setCurrentText(QString::number(value.toInt()));
  (b.gender == ToQString("女") ? female_ : findChild<QRadioButton*>(ToQString("单选框男命")))->setChecked(true);
  birthMinute_ = b.minute.toInt();
  drawChart();
}

void ZiweiPage::setMinuteSource(std::function<int()> minute) { minute_ = std::move(minute); }

void ZiweiPage::drawChart() {
  zw::ZiweiInput in;
  in.moment = {year_->currentText().toInt(), month_->currentText().toInt(), day_->currentText().toInt(),
               hour_->currentText().toInt(), birthMinute_ ? *birthMinute_ : minute_ ? minute_() : 0, 0};
  in.female = female_->isChecked();
  in.chartDetail = static_cast<zw::ChartDetail>(chartDetail_->checkedId());
  in.starDetail = static_cast<zw::StarDetail>(starDetail_->checkedId());
  const zw::ZiweiResult r = zw::computeZiweiChart(in);
  if (!r) {
    // A moment the chart cannot take gets one plain line instead of a grid.
    text_->setPlainText(ToQString("无法排盘：") + QString::fromStdString(r.error));
    return;
  }
  QString grid = QString::fromStdString(zw::ziweiChartText(*r.chart));
  grid.replace(ToQString("\r\n"), ToQString("\n"));
  if (grid.endsWith(QLatin1Char('\n'))) grid.chop(1);
  text_->setPlainText(grid);
  tightenLines();
}

void ZiweiPage::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  relayout();
}

// The options keep a left of W − 210 and, like the chart text, a height of H − 160, where W and
// H are the main window's size.
void ZiweiPage::relayout() {
  const QWidget* w = window();
  const int W = w == this ? width() : w->width();
  const int H = w == this ? height() + 160 : w->height();
  const int optionsLeft = std::max(W - 210, 200);
  const int column = H - 160;
  const int okHeight = ok_->sizeHint().height();
  const int optionsHeight = column - okHeight - 4;
  // A window too short for the options scrolls them rather than squeezing them; 确定 stays below.
  const bool fits = optionsHeight >= options_->minimumSizeHint().height();
  if (fits && optionsArea_) {
    optionsArea_->takeWidget();
    options_->setParent(this);
    options_->show();
    optionsArea_->deleteLater();
    optionsArea_ = nullptr;
  } else if (!fits && !optionsArea_) {
    optionsArea_ = scrollingFrame(options_, this);
    optionsArea_->show();
  }
  (optionsArea_ ? static_cast<QWidget*>(optionsArea_) : options_)->setGeometry(optionsLeft, 4, 196, optionsHeight);
  ok_->setGeometry(optionsLeft, 4 + column - okHeight, 196, okHeight);
  const int textWidth = optionsLeft - 10;
  const int noteHeight = yearNote_->heightForWidth(textWidth);
  text_->setGeometry(4, 4, textWidth, column - noteHeight - 4);
  yearNote_->setGeometry(4, 4 + column - noteHeight, textWidth, noteHeight);
  fitFont();
}

// The largest even size up to 16 px in which a whole grid line fits the box, at least 10 px (the
// box scrolls below that).
void ZiweiPage::fitFont() {
  const QString line = QString::fromUtf8("┌──────────┬──────────┬──────────┬──────────┐");
  // The grid is taller than the box, so the vertical scroll bar takes its share of the width.
  const qreal room = text_->contentsRect().width() - text_->verticalScrollBar()->sizeHint().width() -
                     2 * text_->document()->documentMargin();
  QFont f = text_->font();
  int px = 16;
  for (; px > 10; px -= 2) {
    f.setPixelSize(px);
    if (QFontMetricsF(f).horizontalAdvance(line) <= room) break;
  }
  f.setPixelSize(px);
  if (f == text_->font()) return;
  text_->setFont(f);
  tightenLines();
}

// Lines one em apart: the box-drawing bars of consecutive lines then nearly meet.
void ZiweiPage::tightenLines() {
  QTextBlockFormat f;
  f.setLineHeight(text_->font().pixelSize(), QTextBlockFormat::FixedHeight);
  QTextCursor all(text_->document());
  all.select(QTextCursor::Document);
  all.mergeBlockFormat(f);
}

}  // namespace navrelo::ui
