// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 画板1: the analogue clock, our clock-face picture with the hands drawn over it.
#include <QWidget>

class QSvgRenderer;

namespace navrelo::ui {

class AnalogClock : public QWidget {
  Q_OBJECT
 public:
  explicit AnalogClock(QWidget* parent = nullptr);
  void setTime(int hour, int minute, int second);
  int hour() const { return hour_; }
  int minute() const { return minute_; }
  int second() const { return second_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QSvgRenderer* face_;
  int hour_ = 0, minute_ = 0, second_ = 0;
};

}  // namespace navrelo::ui
