// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "clock/date_time_text.h"
#include "clock/hands.h"
#include "clock/tasks.h"
#include "clock/world_clock.h"
#include "platform/world_time.h"

namespace navrelo::clock {
namespace {


// The cases fit ten units per hour plus one per six minutes, less 30, so 0 is three o'clock. 15:40
// gives 30 + 6 - 30 = 6 and 3:40 gives the same. Hour 0 gives -30 and hour 12 gives 90; they are
// 120 units (a full turn) apart, so both point straight up.
TEST(Hands, HourUnits) {
  EXPECT_EQ(hourUnits(15, 40), 6);
  EXPECT_EQ(hourUnits(3, 40), 6);
  EXPECT_EQ(hourUnits(0, 0), -30);
  EXPECT_EQ(hourUnits(12, 0), 90);
  EXPECT_EQ(hourUnits(23, 59), 89);
}

// The canvas is 160 by 160 with its centre at (80, 80), and y grows downward. At 3:00:15 the hour
// hand ends 29 pixels right, at (109, 80), and the second hand ends 47 pixels right, at (127, 80).
// The tail points the other way, 13 pixels, to (67, 80). At 18:30 the hour is 35 units, 105
// degrees below three o'clock, so it ends at (72, 108).
TEST(Hands, EndPointsOnTheSmallCanvas) {
  const struct {
    int h, m, s;
    Point hour, minute, second, tail;
  } cases[] = {
      // Straight up at midnight and noon; lengths 29, 41, 47 and a 13-pixel tail.
      {0, 0, 0, {80, 51}, {80, 39}, {80, 33}, {80, 93}},
      {12, 0, 0, {80, 51}, {80, 39}, {80, 33}, {80, 93}},
      {3, 0, 15, {109, 80}, {80, 39}, {127, 80}, {67, 80}},
      {18, 30, 45, {72, 108}, {80, 121}, {33, 80}, {93, 80}},
  };
  for (const auto& c : cases) {
    const HandGeometry g = handGeometry(160, 160, c.h, c.m, c.s);
    EXPECT_EQ(g.centre, (Point{80, 80}));
    EXPECT_EQ(g.hour, c.hour) << c.h << ":" << c.m;
    EXPECT_EQ(g.minute, c.minute) << c.h << ":" << c.m;
    EXPECT_EQ(g.second, c.second) << c.s;
    EXPECT_EQ(g.tail, c.tail) << c.s;
  }
  // 15:40: u = 6, 18 degrees below three o'clock.
  EXPECT_EQ(handGeometry(160, 160, 15, 40, 0).hour, (Point{108, 89}));
}

// The date is fixed on 2026-12-13, so the cases differ only in the time of day.
Moment at(int h, int m, int s) { return {2026, 12, 13, h, m, s}; }

// Ticks every second (or every `step` seconds) from `from` to `to` and lists the firing times.
std::vector<std::string> eyeRestFirings(EyeRest& t, long long from, long long to, int step = 1,
                                        long long skip = -1) {
  std::vector<std::string> out;
  // Each tick goes through momentOfSeconds, as a running clock would. `skip` leaves out one second
  // to stand for a tick that never came, and a larger `step` stands for a coarse timer.
  for (long long s = from; s <= to; s += step) {
    if (s == skip) continue;
    if (tickEyeRest(t, momentOfSeconds(s)).fire) out.push_back(clockText(momentOfSeconds(s)));
  }
  return out;
}

// Armed at 10:00 with a 50-minute period, reminders fall at 10:50 and 11:40. The next one, 12:30,
// is after the range.
TEST(EyeRest, EveryNMinutesFromTheStart) {
  EyeRest t;
  ASSERT_EQ(armEyeRest(t, at(10, 0, 0), 50, at(10, 0, 0)), ArmProblem::kNone);
  EXPECT_EQ(eyeRestFirings(t, secondsOf(at(10, 0, 1)), secondsOf(at(12, 29, 59))),
            (std::vector<std::string>{"10:50:00", "11:40:00"}));
  EXPECT_EQ(t.count, 2);
  // Between reminders the bar shows the seconds since the last one.
  EXPECT_EQ(tickEyeRest(t, at(11, 40, 1)).position, 1);
  // 12:29:59 is 49 minutes 59 seconds after the 11:40 reminder, which is 2999 seconds.
  EXPECT_EQ(tickEyeRest(t, at(12, 29, 59)).position, 2999);
}

// When 10:50:00 is never ticked, the reminder comes at 10:50:01. The next one is still 11:40:00,
// because the rhythm keeps to the start and not to the late firing.
TEST(EyeRest, ASkippedDueSecondDelaysOnlyThatReminder) {
  EyeRest t;
  armEyeRest(t, at(10, 0, 0), 50, at(10, 0, 0));
  EXPECT_EQ(eyeRestFirings(t, secondsOf(at(10, 0, 1)), secondsOf(at(11, 40, 0)), 1, secondsOf(at(10, 50, 0))),
            (std::vector<std::string>{"10:50:01", "11:40:00"}));
  // A computer asleep for hours gives one reminder, then the usual rhythm.
  EyeRest u;
  armEyeRest(u, at(10, 0, 0), 50, at(10, 0, 0));
  // Jumping from 10:00 to 14:00:30 passes several due times but fires once. The next reminder is
  // 14:10, which is 10:00 plus five periods.
  EXPECT_TRUE(tickEyeRest(u, at(14, 0, 30)).fire);
  EXPECT_FALSE(tickEyeRest(u, at(14, 0, 31)).fire);
  EXPECT_EQ(eyeRestFirings(u, secondsOf(at(14, 0, 32)), secondsOf(at(14, 10, 0))), (std::vector<std::string>{"14:10:00"}));
}

TEST(EyeRest, ArmedLateCountsPassedRemindersAsGiven) {
  EyeRest t;
  // The start is 10:00 but arming happens at 11:00, so the 10:50 reminder counts as given and the
  // first firing is 11:40.
  armEyeRest(t, at(10, 0, 0), 50, at(11, 0, 0));
  EXPECT_EQ(eyeRestFirings(t, secondsOf(at(11, 0, 0)), secondsOf(at(11, 45, 0))), (std::vector<std::string>{"11:40:00"}));
}

TEST(EyeRest, RefusesWhatItCannotHonour) {
  EyeRest t;
  // An unreadable start time and a zero period are each refused. The timer stays unarmed, so a
  // later tick never fires.
  EXPECT_EQ(armEyeRest(t, std::nullopt, 50, at(10, 0, 0)), ArmProblem::kUnreadableTime);
  EXPECT_EQ(armEyeRest(t, at(10, 0, 0), 0, at(10, 0, 0)), ArmProblem::kBadPeriod);
  EXPECT_FALSE(t.armed);
  EXPECT_FALSE(tickEyeRest(t, at(11, 0, 0)).fire);
}

TEST(DueOnce, FiresOnceOnTheFirstTickAtOrAfterItsTime) {
  const struct {
    int step;
    const char* expected;
  } cases[] = {{1, "10:10:00"}, {7, "10:10:03"}};
  for (const auto& c : cases) {
    DueOnce t;
    ASSERT_EQ(armDueOnce(t, at(10, 10, 0), at(10, 0, 0)), ArmProblem::kNone);
    std::vector<std::string> fired;
    // With a step of 7 from 10:00:01 the ticks land on 10:10:03 (602 seconds on), the first one at
    // or after 10:10. Only the step of 1 meets 10:05:00 exactly. At that tick 300 of the 600 armed
    // seconds have passed and 300 remain.
    for (long long s = secondsOf(at(10, 0, 1)); s <= secondsOf(at(10, 30, 0)); s += c.step) {
      const DueTick r = tickDueOnce(t, momentOfSeconds(s));
      if (r.fire) fired.push_back(clockText(momentOfSeconds(s)));
      if (s == secondsOf(at(10, 5, 0))) {
        EXPECT_EQ(r.position, 300);
        EXPECT_EQ(r.maximum, 600);
        EXPECT_EQ(r.remaining, 300);
      }
    }
    EXPECT_EQ(fired, std::vector<std::string>{c.expected});
    // After firing once the task disarms itself.
    EXPECT_FALSE(t.armed);
  }
}

TEST(DueOnce, PastOrUnreadableTimeNeverFires) {
  DueOnce past, unreadable;
  // 9:59:59 is before the arming time of 10:00, so it is refused as past. "十点" is not a readable
  // task moment. Neither one fires during the two hours of ticks.
  EXPECT_EQ(armDueOnce(past, at(9, 59, 59), at(10, 0, 0)), ArmProblem::kPastTime);
  EXPECT_EQ(armDueOnce(unreadable, taskMomentOf("十点"), at(10, 0, 0)), ArmProblem::kUnreadableTime);
  for (long long s = secondsOf(at(10, 0, 0)); s <= secondsOf(at(12, 0, 0)); s += 1) {
    EXPECT_FALSE(tickDueOnce(past, momentOfSeconds(s)).fire);
    EXPECT_FALSE(tickDueOnce(unreadable, momentOfSeconds(s)).fire);
  }
}

TEST(DueOnce, CountdownText) {
  // Under an hour the text is mm:ss. From one hour on, an unpadded hour is added: 3723 seconds is
  // 1:02:03. Negative values show as 00:00.
  EXPECT_EQ(countdownText(599), "09:59");
  EXPECT_EQ(countdownText(3723), "1:02:03");
  EXPECT_EQ(countdownText(-5), "00:00");
}

// Instants are given as the UTC wall clock.
long long utc(const Moment& m) { return secondsOf(m); }

TEST(WorldClocks, RealZonesWithSummerTime) {
  const struct {
    Moment utcMoment;
    std::vector<std::string> texts;  // Beijing, London, Seattle, New York
  } cases[] = {
      // Sunday 2026-12-13 01:25:30 in Beijing: every other clock is on Saturday.
      {{2026, 12, 12, 17, 25, 30},
       {"2026年12月13日1时25分30秒 星期日", "2026年12月12日17时25分30秒 星期六", "2026年12月12日9时25分30秒 星期六",
        "2026年12月12日12时25分30秒 星期六"}},
      // July: London, Seattle and New York are an hour ahead of their winter time.
      {{2026, 7, 15, 4, 0, 0},
       {"2026年7月15日12时 星期三", "2026年7月15日5时 星期三", "2026年7月14日21时 星期二", "2026年7月15日 星期三"}},
  };
  // The texts come in the order Beijing, London, Seattle, New York. At 04:00 UTC in July, New York
  // (UTC-4) is exactly midnight, so its text is the date alone.
  for (const auto& c : cases) EXPECT_EQ(platform::worldClockTexts(utc(c.utcMoment)), c.texts);
}

TEST(WorldClocks, ComputerZoneToInstant) {
  // tzset makes the C library read the changed TZ. TZ is unset and read again at the end so that
  // later tests see the default zone.
  setenv("TZ", "Europe/London", 1);
  tzset();
  // In London's summer (UTC+1), 05:00 local is 04:00 UTC. In January local time equals UTC, and
  // February 30 has no instant.
  EXPECT_EQ(platform::utcOfLocal({2026, 7, 15, 5, 0, 0}), utc({2026, 7, 15, 4, 0, 0}));
  EXPECT_EQ(platform::utcOfLocal({2026, 1, 15, 5, 0, 0}), utc({2026, 1, 15, 5, 0, 0}));
  EXPECT_EQ(platform::utcOfLocal({2026, 2, 30, 5, 0, 0}), std::nullopt);
  unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace navrelo::clock
