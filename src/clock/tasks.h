// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three timed tasks of the clock tool: the eye-rest reminder every N minutes from a start
// moment, the one-off reminder and the timed shutdown. Pure rules over local wall-clock seconds
// (clock::secondsOf); the window supplies "now" on every tick.
//
// A due check fires on the first tick at or after its due second, so a tick that skips a second
// (a busy or sleeping computer) delays a reminder instead of losing it and every later one.
#include <optional>
#include <string>
#include <string_view>

#include "calendar/chinese_calendar.h"

namespace navrelo::clock {

using calendar::Moment;

// Eye-rest reminder: due at start + k·N minutes for k = count + 1, count + 2, …
struct EyeRest {
  bool armed = false;
  long long start = 0;   // seconds (secondsOf)
  long long period = 0;  // N × 60
  int count = 0;         // reminders given (or passed before arming) since `start`
};

// One-off reminder or shutdown: due once at `due`.
struct DueOnce {
  bool armed = false;
  long long armedAt = 0;
  long long due = 0;
};

// Why a task was not armed; kNone when it was (or its box was not ticked).
enum class ArmProblem { kNone, kUnreadableTime, kPastTime, kBadPeriod };

// Arms the eye-rest reminder from the start text's moment and N minutes. Reminders whose time
// had already come when it was armed count as given: started from 10:00:00 with N = 50 and
// armed at 11:00:00, the next comes at 11:40:00. An unreadable start or an N below 1 leaves it
// unarmed and says why.
ArmProblem armEyeRest(EyeRest& t, const std::optional<Moment>& start, int minutes, const Moment& now);
// Arms a one-off task; a due moment that could not be read (nullopt) or lies in the past leaves
// it unarmed: it never fires.
ArmProblem armDueOnce(DueOnce& t, const std::optional<Moment>& due, const Moment& now);
// The moment of a typed task time (calendar::ParseMoment), or nullopt when it cannot be read.
std::optional<Moment> taskMomentOf(std::string_view text);

struct EyeRestTick {
  bool fire = false;
  long long position = 0;  // seconds since the last reminder (progress bar 1), 0…period
};
// One tick of the eye-rest reminder.
EyeRestTick tickEyeRest(EyeRest& t, const Moment& now);

struct DueTick {
  bool fire = false;         // fires once, then the task disarms itself
  long long position = 0;    // seconds since arming, 0…maximum
  long long maximum = 0;     // seconds from arming to the due moment
  long long remaining = 0;   // seconds left (0 once due)
};
DueTick tickDueOnce(DueOnce& t, const Moment& now);

// "09:59" / "1:02:03": a countdown of whole seconds, for the shutdown status.
std::string countdownText(long long seconds);

}  // namespace navrelo::clock
