// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 农历日期框1: picks a lunar date (year, month with its leap month, day) and reports the
// Gregorian date of that day.
#include <QDate>
#include <QWidget>

#include "calendar/chinese_calendar.h"

class QComboBox;
class QSpinBox;

namespace navrelo::ui {

class LunarDatePicker : public QWidget {
  Q_OBJECT
 public:
  explicit LunarDatePicker(QWidget* parent = nullptr);

  // Shows the lunar date of a Gregorian day (ignored outside the lunar table).
  void setGregorianDate(QDate d);
  QDate gregorianDate() const;
  calendar::LunarDate lunarDate() const;

 signals:
  void dateChanged(QDate gregorian);

 private:
  void fillMonths(int keepMonth, bool keepLeap);
  void fillDays(int keepDay);
  void emitChanged();

  QSpinBox* year_;
  QComboBox* month_;
  QComboBox* day_;
  bool filling_ = false;
};

}  // namespace navrelo::ui
