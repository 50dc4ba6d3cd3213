// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pages 0 and 1 of the clock tool: the lunar month calendar and the Gregorian month calendar,
// each with its explanation text laid over the calendar.
#include <QDate>
#include <QWidget>
#include <functional>

class QCalendarWidget;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace navrelo::ui {

class LunarMonthCalendar;

using TodayFn = std::function<QDate()>;

// "    paragraph" + blank line for each line of `paragraphs`.
QString explanationText(const QString& paragraphs);

class LunarCalendarPage : public QWidget {
  Q_OBJECT
 public:
  LunarCalendarPage(TodayFn today, QWidget* parent = nullptr);
  void showCalendar();  // hides the explanation, shows the calendar

  LunarMonthCalendar* calendar;  // 农历月历1
  QLabel* lunarLine;             // the selected day's lunar date
  QPlainTextEdit* explanation;   // 编辑框农历
  QPushButton* explainButton;    // 按钮公历说明 "农历说明"
  QRadioButton* gregorianView;   // 单选框1
  QRadioButton* lunarView;       // 单选框2
  QPushButton* todayButton;      // 按钮2

 private:
  TodayFn today_;
};

class GregorianCalendarPage : public QWidget {
  Q_OBJECT
 public:
  GregorianCalendarPage(TodayFn today, QWidget* parent = nullptr);
  void showCalendar();  // hides the explanation, shows the calendar

  QCalendarWidget* calendar;    // 月历1
  QPlainTextEdit* explanation;  // 编辑框公历
  QPushButton* explainButton;   // 按钮4 "公历说明"
  QPushButton* todayButton;     // 按钮5

 private:
  TodayFn today_;
};

}  // namespace navrelo::ui
