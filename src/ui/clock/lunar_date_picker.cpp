// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clock/lunar_date_picker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

#include "clock/card.h"
#include "ui/qt_text.h"

namespace navrelo::ui {

using calendar::ChineseCalendar;

namespace {
// Month entries carry month × 2 + leap.
int monthKey(int month, bool leap) { return month * 2 + (leap ? 1 : 0); }
}  // namespace

// Widgets are filled and the start year set before the signals are connected, so building the
// picker emits no dateChanged.
LunarDatePicker::LunarDatePicker(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  year_ = new QSpinBox(this);
  year_->setObjectName(QStringLiteral("农历年"));
  // The highest year offered is one below calendar::kLastLunarYear.
  year_->setRange(calendar::kFirstLunarYear, calendar::kLastLunarYear - 1);
  year_->setSuffix(QStringLiteral("年"));
  month_ = new QComboBox(this);
  month_->setObjectName(QStringLiteral("农历月"));
  day_ = new QComboBox(this);
  day_->setObjectName(QStringLiteral("农历日"));
  row->addWidget(year_, 4);
  row->addWidget(month_, 3);
  row->addWidget(day_, 3);
  year_->setValue(2000);
  // fillMonths already fills the days (with day 1, since the day box is still empty); the call
  // after it fills them again for the selected month.
  fillMonths(1, false);
  fillDays(1);
  // The month key is read before the list is rebuilt. If the new year has no leap month matching
  // the old one, fillMonths falls back to the plain month: key 9 (闰四月) becomes key 8 (四月).
  connect(year_, &QSpinBox::valueChanged, this, [this] {
    if (filling_) return;
    const int key = month_->currentData().toInt();
    fillMonths(key / 2, key % 2);
    emitChanged();
  });
  connect(month_, &QComboBox::currentIndexChanged, this, [this] {
    if (filling_) return;
    // Keeps the day number where the new month allows it, so day 30 in a 29-day month becomes day
    // 29.
    fillDays(day_->currentIndex() + 1);
    emitChanged();
  });
  connect(day_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) emitChanged();
  });
}

// filling_ stops the combo boxes' own index signals, raised by clear and addItem, from emitting
// dateChanged half-way through a rebuild.
void LunarDatePicker::fillMonths(int keepMonth, bool keepLeap) {
  filling_ = true;
  const int y = year_->value();
  const int leap = ChineseCalendar::leapMonthOf(y);
  month_->clear();
  for (int m = 1; m <= 12; ++m) {
    month_->addItem(ToQString(clock::lunarMonthName(m)) + QStringLiteral("月"), monthKey(m, false));
    // A leap month is listed directly after the ordinary month of the same number.
    if (m == leap) month_->addItem(QStringLiteral("闰") + ToQString(clock::lunarMonthName(m)) + QStringLiteral("月"), monthKey(m, true));
  }
  int i = month_->findData(monthKey(keepMonth, keepLeap));
  if (i < 0) i = month_->findData(monthKey(keepMonth, false));
  // If neither the leap nor the plain entry is found, the first month is selected.
  month_->setCurrentIndex(qMax(0, i));
  fillDays(day_->count() ? day_->currentIndex() + 1 : 1);
  filling_ = false;
}

void LunarDatePicker::fillDays(int keepDay) {
  // The previous flag is restored rather than cleared, so a call from inside fillMonths or
  // setGregorianDate keeps their guard up.
  const bool wasFilling = filling_;
  filling_ = true;
  const int key = month_->currentData().toInt();
  const int days = ChineseCalendar::lunarMonthDays(year_->value(), key / 2, key % 2);
  day_->clear();
  for (int d = 1; d <= days; ++d) day_->addItem(ToQString(clock::lunarDayName(d)));
  day_->setCurrentIndex(qBound(0, keepDay - 1, day_->count() - 1));
  filling_ = wasFilling;
}

calendar::LunarDate LunarDatePicker::lunarDate() const {
  const int key = month_->currentData().toInt();
  return {year_->value(), key / 2, day_->currentIndex() + 1, key % 2 == 1};
}

QDate LunarDatePicker::gregorianDate() const {
  calendar::Moment m;
  // Returns an invalid QDate when the lunar date cannot be converted.
  if (!ChineseCalendar::fromLunarDate(lunarDate(), m)) return {};
  return QDate(m.year, m.month, m.day);
}

void LunarDatePicker::setGregorianDate(QDate d) {
  calendar::LunarDate l;
  if (!d.isValid() || !ChineseCalendar::toLunarDate({d.year(), d.month(), d.day(), 0, 0, 0}, l)) return;
  // Year, month and day are all set under the guard, so exactly one dateChanged is sent, at the
  // end.
  filling_ = true;
  year_->setValue(l.year);
  fillMonths(l.month, l.leap);
  filling_ = true;
  fillDays(l.day);
  filling_ = false;
  emitChanged();
}

void LunarDatePicker::emitChanged() { emit dateChanged(gregorianDate()); }

}  // namespace navrelo::ui
