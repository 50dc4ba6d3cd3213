// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the clock tool asks of the operating system: set the local date and time, and power the
// computer off. Both may wait for the system to ask the user for permission, so they answer
// through a callback; an implementation calls `done` exactly once, on the caller's thread.
// Tests use a recording fake; no test touches the real clock or power.
#include <functional>
#include <string>

#include "calendar/chinese_calendar.h"

namespace navrelo::clock {

struct SystemResult {
  bool ok = false;
  std::string error;  // the system's reason when !ok
};

class SystemControl {
 public:
  using Done = std::function<void(const SystemResult&)>;
  virtual ~SystemControl() = default;
  // Sets the computer's clock to a local wall-clock moment.
  virtual void setLocalTime(const calendar::Moment& local, Done done) = 0;
  // Shuts the computer down and powers it off.
  virtual void powerOff(Done done) = 0;
};

}  // namespace navrelo::clock
