// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel shown during a random-mode generation run: three mode lines, a progress bar that
// cycles 2 … 99 every 30 ms, and the stop button.
#include <QGroupBox>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace navrelo::ui {

class WaitingPanel : public QGroupBox {
  Q_OBJECT
 public:
  explicit WaitingPanel(QWidget* parent = nullptr);
  // The mode's three lines under the bar (generation::InfoOf(mode).lines).
  void setModeLines(const QString& first, const QString& second, const QString& third);
  // Progress to 1, panel shown, timer started with a 30 ms period.
  void start();
  // Timer stopped, panel hidden.
  void stop();
  bool timerActive() const;
  int progress() const;
  // One timer tick: above 98 back to 1, then one up.
  void tick();

 signals:
  void stopClicked();

 private:
  QLabel* heading_;
  QProgressBar* bar_;
  QLabel* modeLines_[3];
  QPushButton* stopButton_;
  QTimer* timer_;
};

}  // namespace navrelo::ui
