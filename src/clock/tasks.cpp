// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/tasks.h"

#include <algorithm>
#include <cstdio>

#include "calendar/moment_text.h"
#include "clock/date_time_text.h"

namespace navrelo::clock {

// A text that ParseMoment rejects becomes nullopt, which the arm functions report as
// kUnreadableTime.
std::optional<Moment> taskMomentOf(std::string_view text) {
  const calendar::MomentText t = calendar::ParseMoment(text);
  if (!t.ok()) return std::nullopt;
  return t.moment;
}

ArmProblem armEyeRest(EyeRest& t, const std::optional<Moment>& start, int minutes, const Moment& now) {
  // The task is disarmed first, so any rejected arm leaves it unarmed even if it was armed before.
  t.armed = false;
  if (!start) return ArmProblem::kUnreadableTime;
  if (minutes < 1) return ArmProblem::kBadPeriod;
  t.start = secondsOf(*start);
  t.period = minutes * 60LL;
  const long long elapsed = secondsOf(now) - t.start;
  // For a start at 10:00 with N = 50 armed at 11:00, 3600 / 3000 gives count 1, so the next
  // reminder is due at 2·3000 s, which is 11:40; a start still in the future gives count 0.
  t.count = elapsed > 0 ? static_cast<int>(elapsed / t.period) : 0;
  t.armed = true;
  return ArmProblem::kNone;
}

ArmProblem armDueOnce(DueOnce& t, const std::optional<Moment>& due, const Moment& now) {
  t.armed = false;
  if (!due) return ArmProblem::kUnreadableTime;
  t.armedAt = secondsOf(now);
  t.due = secondsOf(*due);
  // A due second equal to now is accepted and fires on the next tick.
  if (t.due < t.armedAt) return ArmProblem::kPastTime;
  t.armed = true;
  return ArmProblem::kNone;
}

EyeRestTick tickEyeRest(EyeRest& t, const Moment& now) {
  EyeRestTick r;
  if (!t.armed || t.period <= 0) return r;
  const long long elapsed = secondsOf(now) - t.start;
  // The task fires once the elapsed time reaches the next multiple of the period after count.
  if (elapsed >= (t.count + 1LL) * t.period) {
    // One reminder for however many periods passed since the last tick.
    t.count = static_cast<int>(elapsed / t.period);
    r.fire = true;
  }
  // Before the start moment the elapsed time is negative and the bar shows 0.
  r.position = std::clamp(elapsed - t.count * t.period, 0LL, t.period);
  return r;
}

DueTick tickDueOnce(DueOnce& t, const Moment& now) {
  DueTick r;
  // The maximum is set before the armed check, so a disarmed task still reports its bar length.
  r.maximum = std::max(0LL, t.due - t.armedAt);
  if (!t.armed) return r;
  const long long s = secondsOf(now);
  r.position = std::clamp(s - t.armedAt, 0LL, r.maximum);
  r.remaining = std::max(0LL, t.due - s);
  if (s >= t.due) {
    t.armed = false;
    r.fire = true;
    // After firing, the bar goes back to empty.
    r.position = 0;
  }
  return r;
}

std::string countdownText(long long seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  // For example, 3725 gives "1:02:05" and 599 gives "09:59".
  if (seconds >= 3600)
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  else
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", seconds / 60, seconds % 60);
  return buf;
}

}  // namespace navrelo::clock
