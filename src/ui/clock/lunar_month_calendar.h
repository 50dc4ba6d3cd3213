// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 农历月历1: a month grid that shows each day's Gregorian number with its lunar day name, solar
// term or festival under it. In the lunar view the lunar name is the large text.
#include <QCalendarWidget>

#include "calendar/chinese_calendar.h"

namespace navrelo::ui {

class LunarMonthCalendar : public QCalendarWidget {
  Q_OBJECT
 public:
  explicit LunarMonthCalendar(QWidget* parent = nullptr);

  bool lunarView() const { return lunarView_; }
  void setLunarView(bool on);
  // Lunar date of the selected day (all zeros outside the calendar's range).
  calendar::LunarDate selectedLunarDate() const;
  // "农历二零二六年十一月初五  丙午年（马）" for the selected day; "" outside the range.
  QString selectedLunarText() const;

 protected:
  void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

 private:
  bool lunarView_ = false;
};

}  // namespace navrelo::ui
