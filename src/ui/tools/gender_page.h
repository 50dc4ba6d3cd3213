// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 生男生女: question 1 (boy or girl, from the mother's age and the month) is a lookup, online or
// by the table; question 2 (the months for a wished-for boy or girl) is the table's at once.
// Both answer in 编辑框生男生女查询结果.
#include "ui/tools/tool_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace navrelo::ui {

class LookupRunner;

class GenderPage : public ToolPage {
 public:
  explicit GenderPage(LookupRunner& lookups, QWidget* parent = nullptr);
  // Question 1 (按钮开始推算男女).
  bool run() override;
  bool running() const override;
  QString answer() const override;
  // Each showing refills the age and month lists.
  void chosen() override;
  // Question 2 (按钮开始想要男女推算).
  void answerWish();

 private:
  LookupRunner& lookups_;
  QLineEdit* name_;
  QComboBox* age_;
  QComboBox* month_;
  QPushButton* go_;
  QLabel* status_;
  QLineEdit* wishName_;
  QComboBox* wishAge_;
  QComboBox* wishSex_;
  QPlainTextEdit* result_;
};

}  // namespace navrelo::ui
