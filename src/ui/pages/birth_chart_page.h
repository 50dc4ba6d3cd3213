// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page 10 "10生辰八字": the birth-chart text of the profile's birth time, and the button that
// sends the online query of page 2.
#include <QWidget>

#include "ui/session.h"

class QTextEdit;

namespace navrelo::ui {

class BirthChartPage : public QWidget {
  Q_OBJECT
 public:
  explicit BirthChartPage(QWidget* parent = nullptr);
  // Builds the chart text of `birth`.
  void fill(const BirthInput& birth);

 signals:
  void queryRequested();  // "测试八字"

 private:
  QTextEdit* text_ = nullptr;
};

}  // namespace navrelo::ui
