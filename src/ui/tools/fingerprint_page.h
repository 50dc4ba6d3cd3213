// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 指纹预测: a five-letter x/o code read online or by the stored readings. A shorter code is
// refused on the page's own labels and nothing is sent.
#include "ui/tools/tool_page.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace navrelo::ui {

class LookupRunner;

class FingerprintPage : public ToolPage {
 public:
  explicit FingerprintPage(LookupRunner& lookups, QWidget* parent = nullptr);
  bool run() override;
  bool running() const override;
  // The reading, or the refusal in 标签指纹代码.
  QString answer() const override;

 private:
  LookupRunner& lookups_;
  QLineEdit* code_;
  QPushButton* go_;
  QLabel* shownCode_;
  QLabel* reading_;
  QLabel* status_;
};

}  // namespace navrelo::ui
