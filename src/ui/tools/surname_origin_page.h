// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 姓氏起源: choosing the page shows the current surname's origin (the outside page when its
// service answers, else the stored one); the box beside the pane looks up the stored origin of
// the surname typed there.
#include "ui/tools/tool_page.h"

class QLabel;
class QLineEdit;

namespace navrelo::ui {

class HtmlView;
class LookupRunner;

class SurnameOriginPage : public ToolPage {
 public:
  explicit SurnameOriginPage(LookupRunner& lookups, QWidget* parent = nullptr);
  // The stored origin of the surname in the box (按钮查姓氏起源).
  bool run() override { return showOrigin(false); }
  bool running() const override;
  QString answer() const override;
  void chosen() override { showOrigin(true); }

 private:
  bool showOrigin(bool preferOnline);
  LookupRunner& lookups_;
  QLineEdit* surname_;
  QLabel* status_;
  HtmlView* view_;
};

}  // namespace navrelo::ui
