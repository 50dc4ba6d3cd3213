// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 号码分析: a QQ, phone or other number read online or by the 81 numbers' table. A number its
// kind cannot be is refused in a message box and nothing is sent.
#include "ui/tools/tool_page.h"

class QLineEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace navrelo::ui {

class LookupRunner;

class NumberPage : public ToolPage {
 public:
  explicit NumberPage(LookupRunner& lookups, QWidget* parent = nullptr);
  bool run() override;
  bool running() const override;
  // The three result boxes, one after the other.
  QString answer() const override;

 private:
  LookupRunner& lookups_;
  QLineEdit* number_;
  QRadioButton* qq_;
  QRadioButton* phone_;
  QRadioButton* other_;
  QPushButton* go_;
  QPlainTextEdit* results_[3];
  QLabel* status_;
};

}  // namespace navrelo::ui
