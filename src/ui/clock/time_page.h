// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page 3 of the clock tool: the analogue clock, the four world clocks and the row that sets the
// computer's clock.
#include <QWidget>
#include <array>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace navrelo::ui {

class AnalogClock;

class TimePage : public QWidget {
  Q_OBJECT
 public:
  explicit TimePage(QWidget* parent = nullptr);
  // The buttons and fields while the clock follows the computer (editing = false) or while the
  // user types a new time (editing = true).
  void setEditing(bool editing);

  AnalogClock* clock;                   // 画板1
  QGroupBox* worldGroup;                // 分组框2
  std::array<QLabel*, 4> worldCaption;  // 标签1 … 标签4
  std::array<QLabel*, 4> worldValue;    // 标签5, 标签6, 标签7, 标签10
  QDateEdit* setDate;                   // 公历日期框1
  QLineEdit* setHour;                   // 公历时编辑框1
  QLineEdit* setMinute;                 // 公历分编辑框1
  QLineEdit* setSecond;                 // 公历秒编辑框1
  QPushButton* editButton;              // 按钮11 "修改时间"
  QPushButton* cancelButton;            // 按钮1 "取消时间修改"
  QPushButton* confirmButton;           // 按钮9 "确认时间修改"
};

}  // namespace navrelo::ui
