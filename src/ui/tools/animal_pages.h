// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 2016年生肖运程 (the year's text for the chosen animal) and 生肖纪年对照表 (the animals'
// years side by side): stored texts, shown at once.
#include "ui/tools/tool_page.h"

class QComboBox;
class QPlainTextEdit;

namespace navrelo::ui {

class AnimalYearPage : public ToolPage {
 public:
  explicit AnimalYearPage(QWidget* parent = nullptr);
  // Shows the text of the animal in the box.
  bool run() override;
  QString answer() const override;

 private:
  void showKey(const QString& key);
  QComboBox* key_;
  QPlainTextEdit* text_;
};

class AnimalTablePage : public ToolPage {
 public:
  explicit AnimalTablePage(QWidget* parent = nullptr);
  // Shows the table (again).
  bool run() override;
  QString answer() const override;

 private:
  QPlainTextEdit* table_;
};

}  // namespace navrelo::ui
