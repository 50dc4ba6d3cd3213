// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the clock tool keeps for the whole run of the program, whether its window is open or not.
#include <string>

#include "clock/tasks.h"

namespace navrelo::clock {

struct ClockState {
  // True while the analogue clock follows the computer's clock; false while the user types a
  // new time to set.
  bool follow = false;
  // The time the analogue clock draws.
  int hour = 0;
  int minute = 0;
  int second = 0;
  // The started tasks.
  EyeRest eyeRest;
  DueOnce reminder;
  std::string reminderText;
  DueOnce shutdown;

  bool anyTaskStarted() const { return eyeRest.armed || reminder.armed || shutdown.armed; }
  void stopTasks() { eyeRest.armed = reminder.armed = shutdown.armed = false; }
};

}  // namespace navrelo::clock
