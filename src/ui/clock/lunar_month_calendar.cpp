// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clock/lunar_month_calendar.h"

#include <QPainter>
#include <QTextCharFormat>

#include "clock/card.h"
#include "domain/ganzhi.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

// Weekend headers are red, to match the red weekend numbers drawn in paintCell.
LunarMonthCalendar::LunarMonthCalendar(QWidget* parent) : QCalendarWidget(parent) {
  setLocale(QLocale(QLocale::Chinese, QLocale::China));
  setFirstDayOfWeek(Qt::Sunday);
  setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  setGridVisible(true);
  // Days outside these bounds cannot be selected, so every selected date reaches toLunarDate from
  // this span.
  setMinimumDate(QDate(1901, 2, 19));
  setMaximumDate(QDate(2048, 12, 31));
  QTextCharFormat weekend;
  weekend.setForeground(QColor(255, 0, 0));
  setWeekdayTextFormat(Qt::Saturday, weekend);
  setWeekdayTextFormat(Qt::Sunday, weekend);
}

void LunarMonthCalendar::setLunarView(bool on) {
  lunarView_ = on;
  updateCells();
}

calendar::LunarDate LunarMonthCalendar::selectedLunarDate() const {
  const QDate d = selectedDate();
  calendar::LunarDate l;
  // The success flag is not checked; selectedLunarText takes a year of 0 to mean no lunar date.
  calendar::ChineseCalendar::toLunarDate({d.year(), d.month(), d.day(), 0, 0, 0}, l);
  return l;
}

QString LunarMonthCalendar::selectedLunarText() const {
  const calendar::LunarDate l = selectedLunarDate();
  if (l.year == 0) return {};
  // The lunar year's pair: 1984 was 甲子.
  const domain::Ganzhi year{((l.year - 1984) % 60 + 60) % 60 + 1};
  return QStringLiteral("农历%1年%2%3月%4  %5%6年（%7）")
      .arg(ToQString(clock::lunarYearText(l.year)), l.leap ? QStringLiteral("闰") : QString(), ToQString(clock::lunarMonthName(l.month)),
           ToQString(clock::lunarDayName(l.day)), QString::fromUtf8(year.stem().text().data(), int(year.stem().text().size())),
           QString::fromUtf8(year.branch().text().data(), int(year.branch().text().size())),
           QString::fromUtf8(year.branch().animal().data(), int(year.branch().animal().size())));
}

void LunarMonthCalendar::paintCell(QPainter* p, const QRect& rect, QDate date) const {
  // save and restore keep this cell's pens and fonts from reaching the cells drawn after it.
  p->save();
  const bool selected = date == selectedDate();
  const bool otherMonth = date.month() != monthShown();
  const bool weekend = date.dayOfWeek() >= 6;
  const bool today = date == QDate::currentDate();
  p->fillRect(rect, selected ? QColor(255, 226, 160) : QColor(255, 255, 255));
  if (today) {
    p->setPen(QPen(QColor(200, 40, 40), 1));
    p->drawRect(rect.adjusted(1, 1, -2, -2));
  }
  const clock::DayLabel label = clock::dayLabel(date.year(), date.month(), date.day());
  QColor numberColour = weekend ? QColor(255, 0, 0) : QColor(20, 20, 20);
  QColor labelColour = label.kind == clock::DayLabel::Kind::Festival    ? QColor(210, 30, 30)
                       : label.kind == clock::DayLabel::Kind::SolarTerm ? QColor(0, 128, 64)
                                                                        : QColor(90, 90, 90);
  // Days from the neighbouring months are greyed, overriding both the weekend red and the festival
  // or term colours.
  if (otherMonth) {
    numberColour = QColor(180, 180, 180);
    labelColour = QColor(190, 190, 190);
  }
  QFont big = font();
  // Sizes follow the cell height: a 40-pixel cell gets an 18-pixel number, a 12-pixel label and a
  // 22-pixel top band, with the lower band taking the rest.
  big.setPixelSize(qMax(10, rect.height() * 9 / 20));
  big.setBold(true);
  QFont small = font();
  small.setPixelSize(qMax(8, rect.height() * 3 / 10));
  const QRect top(rect.left(), rect.top() + 1, rect.width(), rect.height() * 11 / 20);
  const QRect bottom(rect.left(), top.bottom(), rect.width(), rect.bottom() - top.bottom());
  const QString number = QString::number(date.day());
  const QString name = ToQString(label.text);
  // The lunar view swaps the two lines only when the day has a label, so an unlabelled day still
  // shows its number large.
  const bool lunarFirst = lunarView_ && !name.isEmpty();
  p->setFont(big);
  p->setPen(lunarFirst ? labelColour : numberColour);
  p->drawText(top, Qt::AlignCenter, lunarFirst ? name : number);
  p->setFont(small);
  p->setPen(lunarFirst ? numberColour : labelColour);
  p->drawText(bottom, Qt::AlignHCenter | Qt::AlignTop, lunarFirst ? number : name);
  p->restore();
}

}  // namespace navrelo::ui
