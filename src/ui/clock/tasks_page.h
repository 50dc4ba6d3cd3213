// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page 4 of the clock tool: the eye-rest reminder, the one-off reminder and the timed shutdown,
// each a sentence with its fields laid into it and a progress bar.
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace navrelo::ui {

class TasksPage : public QWidget {
  Q_OBJECT
 public:
  explicit TasksPage(QWidget* parent = nullptr);

  QCheckBox* eyeRestBox;       // 选择框1 "定时提醒保护视力"
  QLineEdit* eyeRestStart;     // 编辑框2
  QLineEdit* eyeRestMinutes;   // 编辑框3, "50"
  QProgressBar* eyeRestBar;    // 进度条1
  QCheckBox* reminderBox;      // 选择框2 "定时提醒事务处理"
  QLineEdit* reminderTime;     // 编辑框4
  QLineEdit* reminderText;     // 编辑框5
  QProgressBar* reminderBar;   // 进度条2
  QCheckBox* shutdownBox;      // 选择框3 "定时关机"
  QLineEdit* shutdownTime;     // 编辑框6
  QProgressBar* shutdownBar;   // 进度条3
  QPushButton* startButton;    // 按钮3 "开始执行设定事务"
  QPushButton* cancelButton;   // 按钮6 "取消所有执行事务"
};

}  // namespace navrelo::ui
