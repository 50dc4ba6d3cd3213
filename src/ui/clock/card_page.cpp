// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clock/card_page.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "clock/date_time_text.h"
#include "ui/clock/lunar_date_picker.h"
#include "ui/field_width.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

namespace {

QLabel* cardLabel(const char* name, int pixelSize, bool bold, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromUtf8(name));
  l->setAlignment(Qt::AlignCenter);
  l->setAttribute(Qt::WA_TranslucentBackground);
  QFont f = l->font();
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  l->setFont(f);
  return l;
}

QLineEdit* numberEdit(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromUtf8(name));
  // The field takes at most four characters in 30 pixels; its text is not checked here, only
  // parsed when a result is computed.
  e->setMaxLength(4);
  e->setFixedWidth(30);
  e->setAlignment(Qt::AlignCenter);
  return e;
}

QLineEdit* resultEdit(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromUtf8(name));
  e->setReadOnly(true);
  return e;
}

QLabel* text(const QString& t, QWidget* parent) { return new QLabel(t, parent); }

// One "H 时 M 分 S 秒" row.
QHBoxLayout* timeRow(QLineEdit* h, QLineEdit* m, QLineEdit* s, QWidget* parent) {
  // The captions are parented to `parent`, while the row itself belongs to whichever layout it is
  // added to.
  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  row->addWidget(h);
  row->addWidget(text(QStringLiteral("时"), parent));
  row->addWidget(m);
  row->addWidget(text(QStringLiteral("分"), parent));
  row->addWidget(s);
  row->addWidget(text(QStringLiteral("秒"), parent));
  row->addStretch(1);
  return row;
}

clock::Moment momentOf(QDate d, QLineEdit* h, QLineEdit* m, QLineEdit* s) {
  // An invalid date gives calendar::ZeroDate; the time fields are parsed as given, and no range is
  // checked here.
  if (!d.isValid()) return calendar::ZeroDate;
  return {d.year(), d.month(), d.day(), clock::wholeNumberOf(h->text().toStdString()),
          clock::wholeNumberOf(m->text().toStdString()), clock::wholeNumberOf(s->text().toStdString())};
}

}  // namespace

// ---------------------------------------------------------------- card

CalendarCard::CalendarCard(QWidget* parent) : QFrame(parent) {
  // The labels sit in no layout; resizeEvent places them by hand.
  yearMonth = cardLabel("透明标签1", 15, true, this);
  day = cardLabel("透明标签2", 64, true, this);
  weekday = cardLabel("透明标签3", 16, true, this);
  time = cardLabel("透明标签4", 15, false, this);
  lunar = cardLabel("透明标签5", 12, false, this);
  pillars = cardLabel("透明标签6", 12, false, this);
  yearMonth->setStyleSheet(QStringLiteral("color:white;"));
  time->setStyleSheet(QStringLiteral("color:#303030;"));
  lunar->setStyleSheet(QStringLiteral("color:#7a2a00;"));
  pillars->setStyleSheet(QStringLiteral("color:#7a2a00;"));
}

void CalendarCard::resizeEvent(QResizeEvent*) {
  const int w = width();
  yearMonth->setGeometry(0, 16, w, 24);
  day->setGeometry(0, 50, w, 72);
  weekday->setGeometry(0, 124, w, 22);
  time->setGeometry(0, 150, w, 22);
  // The upper four labels keep fixed tops while the last two follow the bottom edge: at a height
  // of 260 the lunar line starts at 196 and the pillars line at 220.
  lunar->setGeometry(0, height() - 64, w, 20);
  pillars->setGeometry(0, height() - 40, w, 20);
}

void CalendarCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Insets of 2 on the left, 6 on top and 3 on the right and bottom leave room for the shadow and
  // for the rings, which start at y 0 above the page.
  const QRectF page = QRectF(rect()).adjusted(2, 6, -3, -3);
  // Shadow, paper, red header band, two binding rings and a rule above the lunar lines.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  // The shadow is the same rounded page shifted 2 pixels right and down, drawn at low alpha under
  // the paper.
  p.drawRoundedRect(page.translated(2, 2), 6, 6);
  p.setBrush(QColor(255, 253, 246));
  p.setPen(QPen(QColor(190, 170, 150), 1));
  p.drawRoundedRect(page, 6, 6);
  QPainterPath band;
  band.setFillRule(Qt::WindingFill);
  // The band is a 40-pixel rounded rectangle plus a plain rectangle over its lower 20 pixels, so
  // only its top corners are rounded; simplified() merges the two into one outline before filling.
  band.addRoundedRect(QRectF(page.left(), page.top(), page.width(), 40), 6, 6);
  band.addRect(QRectF(page.left(), page.top() + 20, page.width(), 20));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(196, 32, 32));
  p.drawPath(band.simplified());
  p.setBrush(QColor(90, 90, 90));
  // The two rings sit at 28% and 72% of the page width, each 6 wide and 14 tall.
  for (double x : {page.left() + page.width() * 0.28, page.left() + page.width() * 0.72})
    p.drawRoundedRect(QRectF(x - 3, 0, 6, 14), 3, 3);
  p.setPen(QPen(QColor(220, 200, 180), 1, Qt::DashLine));
  // The dashed rule sits 6 pixels above the lunar line's top at height - 64.
  const double ruleY = height() - 70;
  p.drawLine(QPointF(page.left() + 10, ruleY), QPointF(page.right() - 10, ruleY));
}

// The time label is not touched here; setTime updates it separately on each tick.
void CalendarCard::setCard(const clock::CardTexts& c) {
  yearMonth->setText(ToQString(c.yearMonth));
  day->setText(ToQString(c.day));
  weekday->setText(ToQString(c.weekday));
  lunar->setText(ToQString(c.lunar));
  pillars->setText(ToQString(c.pillars));
  // On weekends the day number and weekday turn red; otherwise the day is teal and the weekday
  // black.
  day->setStyleSheet(c.weekend ? QStringLiteral("color:rgb(255,0,0);") : QStringLiteral("color:rgb(0,128,128);"));
  weekday->setStyleSheet(c.weekend ? QStringLiteral("color:rgb(255,0,0);") : QStringLiteral("color:rgb(0,0,0);"));
}

void CalendarCard::setTime(const QString& hhmmss) { time->setText(hhmmss); }

// ---------------------------------------------------------------- converter

PillarConverter::PillarConverter(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(4, 4, 4, 4);
  v->setSpacing(3);
  gregorianDate = new QDateEdit(this);
  gregorianDate->setObjectName(QStringLiteral("公历日期框"));
  gregorianDate->setCalendarPopup(true);
  gregorianDate->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
  fitFieldTo(gregorianDate, QStringLiteral("2026年12月28日"));
  gHour = numberEdit("公历时编辑框", this);
  gMinute = numberEdit("公历分编辑框", this);
  gSecond = numberEdit("公历秒编辑框", this);
  gResult = resultEdit("公历柱编辑框", this);
  lunarCaption = new QLabel(this);
  lunarCaption->setObjectName(QStringLiteral("透明标签11"));
  lunarDate = new LunarDatePicker(this);
  lunarDate->setObjectName(QStringLiteral("农历日期框1"));
  lHour = numberEdit("公历时1", this);
  lMinute = numberEdit("公历分1", this);
  lSecond = numberEdit("公历秒1", this);
  lResult = resultEdit("立春编辑框3", this);

  auto* gTitle = text(QStringLiteral("公历日期:"), this);
  gTitle->setStyleSheet(QStringLiteral("font-weight:bold;"));
  lunarCaption->setStyleSheet(QStringLiteral("font-weight:bold;"));
  v->addWidget(gTitle);
  v->addWidget(gregorianDate);
  v->addLayout(timeRow(gHour, gMinute, gSecond, this));
  v->addWidget(text(QStringLiteral("公历换算四柱为:"), this));
  v->addWidget(gResult);
  v->addSpacing(4);
  v->addWidget(lunarCaption);
  v->addWidget(lunarDate);
  v->addLayout(timeRow(lHour, lMinute, lSecond, this));
  v->addWidget(text(QStringLiteral("农历换算四柱为:"), this));
  v->addWidget(lResult);
  v->addStretch(1);

  // Each half recomputes on any change to its own date or time fields, so the two halves never
  // update each other.
  connect(gregorianDate, &QDateEdit::dateChanged, this, &PillarConverter::recomputeGregorian);
  for (QLineEdit* e : {gHour, gMinute, gSecond})
    connect(e, &QLineEdit::textChanged, this, &PillarConverter::recomputeGregorian);
  connect(lunarDate, &LunarDatePicker::dateChanged, this, &PillarConverter::recomputeLunar);
  for (QLineEdit* e : {lHour, lMinute, lSecond})
    connect(e, &QLineEdit::textChanged, this, &PillarConverter::recomputeLunar);
}

// Called when the converter is toggled, to refresh both results at once.
void PillarConverter::recompute() {
  recomputeGregorian();
  recomputeLunar();
}

void PillarConverter::recomputeGregorian() {
  gResult->setText(ToQString(clock::pillarLine(momentOf(gregorianDate->date(), gHour, gMinute, gSecond))));
  // The cursor is moved to position 0 so a long result shows from its start.
  gResult->setCursorPosition(0);
}

void PillarConverter::recomputeLunar() {
  // The caption comes from the picker's lunar date, while the pillars are computed from its
  // Gregorian equivalent and the lunar half's time fields.
  lunarCaption->setText(ToQString(clock::lunarCaption(lunarDate->lunarDate())));
  lResult->setText(ToQString(clock::pillarLine(momentOf(lunarDate->gregorianDate(), lHour, lMinute, lSecond))));
  lResult->setCursorPosition(0);
}

// ---------------------------------------------------------------- page

CardPage::CardPage(std::function<QDate()> selectedDate, QWidget* parent)
    : QWidget(parent), selectedDate_(std::move(selectedDate)) {
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(3, 3, 3, 3);
  h->setSpacing(4);
  auto* place = new QWidget(this);
  auto* stack = new QGridLayout(place);
  stack->setContentsMargins(0, 0, 0, 0);
  card = new CalendarCard(place);
  card->setObjectName(QStringLiteral("图片框4"));
  converter = new PillarConverter(place);
  converter->setObjectName(QStringLiteral("图片框5"));
  termList = new QListWidget(place);
  termList->setObjectName(QStringLiteral("选择列表框1"));
  QFont small = termList->font();
  small.setPixelSize(11);
  termList->setFont(small);
  // The three share one place; the side buttons decide which one shows.
  stack->addWidget(card, 0, 0);
  stack->addWidget(converter, 0, 0);
  stack->addWidget(termList, 0, 0);
  // The card is the one shown at first.
  converter->hide();
  termList->hide();
  h->addWidget(place, 1);

  auto* side = new QVBoxLayout;
  side->setSpacing(4);
  // Captured by reference, so it is used only while the constructor runs.
  auto sideButton = [&](const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromUtf8(name));
    b->setFixedWidth(44);
    side->addWidget(b);
    return b;
  };
  refreshButton = sideButton("按钮10", "刷新 ");
  termsButton = sideButton("按钮7", "节气 ");
  pillarsButton = sideButton("按钮8", "四柱 ");
  side->addStretch(1);
  h->addLayout(side);

  connect(refreshButton, &QPushButton::clicked, this, &CardPage::showCard);
  connect(termsButton, &QPushButton::clicked, this, &CardPage::toggleTermList);
  connect(pillarsButton, &QPushButton::clicked, this, &CardPage::toggleConverter);
}

// Used for the 刷新 button and when switching to this page.
void CardPage::showCard() {
  converter->hide();
  termList->hide();
  card->show();
}

void CardPage::toggleTermList() {
  converter->hide();
  // The list is rebuilt on every press, even one that hides it, from the solar terms of the year
  // of the day selectedDate_ returns.
  termList->clear();
  for (const auto& item : clock::solarTermList(selectedDate_().year())) termList->addItem(ToQString(item));
  termList->raise();
  // The list's visibility flips and the card takes the opposite; the converter is always hidden,
  // so a press from the converter view shows the list.
  termList->setVisible(!termList->isVisible());
  card->setVisible(!termList->isVisible());
}

void CardPage::toggleConverter() {
  // Decided before the list is hidden, so only the converter's own visibility counts.
  const bool show = !converter->isVisible();
  termList->hide();
  converter->setVisible(show);
  card->setVisible(!show);
  if (show) {
    converter->raise();
    // Opening the converter moves the lunar picker to the selected date; the Gregorian half keeps
    // its last date.
    converter->lunarDate->setGregorianDate(selectedDate_());
  }
  // Recomputed on hide as well as on show.
  converter->recompute();
}

}  // namespace navrelo::ui
