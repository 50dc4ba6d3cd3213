// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// LunarClockWindow ("农历时钟工具"): the lunar and Gregorian month calendars, the calendar card
// with its converter and solar-term list, the analogue and world clocks with the clock-setting
// row, and the three timed tasks. Opened non-modally, one at a time; its two timers run only
// while it is open.
#include <QWidget>
#include <functional>
#include <memory>

#include "calendar/chinese_calendar.h"
#include "clock/clock_state.h"
#include "clock/system_control.h"

class QLabel;
class QTabWidget;
class QTimer;

namespace navrelo::ui {

class MainWindow;
class LunarCalendarPage;
class GregorianCalendarPage;
class CardPage;
class TimePage;
class TasksPage;

struct LunarClockServices {
  std::shared_ptr<clock::ClockState> state;     // outlives the window
  std::shared_ptr<clock::SystemControl> system; // sets the clock, powers off
  std::function<calendar::Moment()> now;        // the computer's local time
  // The current instant (UTC seconds) for the world clocks; unset: derived from `now`.
  std::function<long long()> instant;
};

class LunarClockWindow : public QWidget {
  Q_OBJECT
 public:
  explicit LunarClockWindow(LunarClockServices services, QWidget* parent = nullptr);
  ~LunarClockWindow() override;

  QTabWidget* tabs() const { return tabs_; }
  QTimer* tickTimer() const { return tick_; }
  QTimer* cardTimer() const { return cardRefresh_; }
  QLabel* statusLine() const { return status_; }
  LunarCalendarPage* lunarPage() const { return lunarPage_; }
  GregorianCalendarPage* gregorianPage() const { return gregorianPage_; }
  CardPage* cardPage() const { return cardPage_; }
  TimePage* timePage() const { return timePage_; }
  TasksPage* tasksPage() const { return tasksPage_; }

  // The one-second tick and the one-minute card refresh (the timers call them).
  void tick();
  void fillCard();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void pageChanged(int index);
  void beginClockEdit();
  void endClockEdit();
  void confirmClockEdit();
  void startTasks();
  void cancelTasks();
  void runTasks(const calendar::Moment& now);
  void writeWorldClocks(const calendar::Moment& now);
  // Shows an information box after the current handler returns, so the tick keeps running.
  void inform(const QString& text, const QString& title);

  LunarClockServices services_;
  clock::ClockState& state_;
  QTabWidget* tabs_;
  LunarCalendarPage* lunarPage_;
  GregorianCalendarPage* gregorianPage_;
  CardPage* cardPage_;
  TimePage* timePage_;
  TasksPage* tasksPage_;
  QLabel* status_;
  QTimer* tick_;
  QTimer* cardRefresh_;
};

// Lets the main window open the clock tool: one window at a time, program-wide clock state, the
// computer's clock and power through the system's services.
void registerLunarClock(MainWindow& main);
// Opens (or raises) the clock tool; for the toolbar, the profile page and the tools page.
QWidget* openLunarClock(MainWindow& main);

}  // namespace navrelo::ui
