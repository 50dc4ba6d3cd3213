// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 黄道吉日 (a month of the computed almanac) and 节日大全 (a year's festivals): computed at
// once on the GUI thread, no lookup.
#include "ui/tools/tool_page.h"

class QComboBox;
class QLabel;
class QTreeWidget;

namespace navrelo::ui {

class AlmanacPage : public ToolPage {
 public:
  explicit AlmanacPage(QWidget* parent = nullptr);
  void showMonth(int year, int month);
  // Shows the month in the year and month boxes.
  bool run() override;
  QString answer() const override;

 private:
  QComboBox* year_;
  QComboBox* month_;
  QTreeWidget* list_;
  QLabel* note_;
};

class FestivalsPage : public ToolPage {
 public:
  explicit FestivalsPage(QWidget* parent = nullptr);
  void showYear(int year);
  // Shows the year in the year box.
  bool run() override;
  QString answer() const override;

 private:
  QComboBox* year_;
  QTreeWidget* list_;
  QLabel* note_;
};

}  // namespace navrelo::ui
