// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page 2 of the clock tool: the desk-calendar card, the four-pillar converter and the
// solar-term list, which share one place and are switched by the side buttons.
#include <QDate>
#include <QFrame>
#include <functional>

#include "clock/card.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace navrelo::ui {

class LunarDatePicker;

// 图片框4: the card with 透明标签1 … 透明标签6.
class CalendarCard : public QFrame {
  Q_OBJECT
 public:
  explicit CalendarCard(QWidget* parent = nullptr);
  void setCard(const clock::CardTexts& c);
  void setTime(const QString& hhmmss);  // 透明标签4

  QLabel* yearMonth;  // 透明标签1
  QLabel* day;        // 透明标签2
  QLabel* weekday;    // 透明标签3
  QLabel* time;       // 透明标签4
  QLabel* lunar;      // 透明标签5
  QLabel* pillars;    // 透明标签6

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
};

// 图片框5: the Gregorian and the lunar half of the converter.
class PillarConverter : public QFrame {
  Q_OBJECT
 public:
  explicit PillarConverter(QWidget* parent = nullptr);
  void recompute();

  QDateEdit* gregorianDate;   // 公历日期框
  QLineEdit* gHour;           // 公历时编辑框
  QLineEdit* gMinute;         // 公历分编辑框
  QLineEdit* gSecond;         // 公历秒编辑框
  QLineEdit* gResult;         // 公历柱编辑框
  QLabel* lunarCaption;       // 透明标签11
  LunarDatePicker* lunarDate; // 农历日期框1
  QLineEdit* lHour;           // 公历时1
  QLineEdit* lMinute;         // 公历分1
  QLineEdit* lSecond;         // 公历秒1
  QLineEdit* lResult;         // 立春编辑框3

 private:
  void recomputeGregorian();
  void recomputeLunar();
};

class CardPage : public QWidget {
  Q_OBJECT
 public:
  // `selectedDate` gives 农历月历1's selected day.
  CardPage(std::function<QDate()> selectedDate, QWidget* parent = nullptr);

  void showCard();          // "刷新 ": the card, without recomputing it
  void toggleTermList();    // "节气 "
  void toggleConverter();   // "四柱 "

  CalendarCard* card;            // 图片框4
  PillarConverter* converter;    // 图片框5
  QListWidget* termList;         // 选择列表框1
  QPushButton* refreshButton;    // 按钮10
  QPushButton* termsButton;      // 按钮7
  QPushButton* pillarsButton;    // 按钮8

 private:
  std::function<QDate()> selectedDate_;
};

}  // namespace navrelo::ui
