// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/hands.h"

#include <cmath>

namespace navrelo::clock {

int hourUnits(int hour, int minute) {
  // Hours 13–23 fold to 1–11 while 0 and 12 stay, so 00:00 gives 0 − 30 and 12:00 gives 120 − 30;
  // for 15:40, h = 3 and 3·10 + 40/6 − 30 = 6.
  const int h = hour >= 13 ? hour - 12 : hour;
  // Each unit is six minutes (integer division), and the −30 moves twelve o'clock back a quarter
  // turn from the three-o'clock origin.
  return h * 10 + minute / 6 - 30;
}

namespace {

// A full turn is 120 hour units or 60 minute/second steps.
constexpr double kPi = 3.14159265358979323846;

Point along(int cx, int cy, double angle, int rx, int ry) {
  return {static_cast<int>(std::lround(cx + rx * std::cos(angle))),
          static_cast<int>(std::lround(cy + ry * std::sin(angle)))};
}

}  // namespace

HandGeometry handGeometry(int width, int height, int hour, int minute, int second) {
  HandGeometry g;
  const int cx = width / 2, cy = height / 2;
  g.centre = {cx, cy};
  // Each hour unit is 3°, so 120 units make 360°.
  const double hourAngle = hourUnits(hour, minute) * (3 * kPi) / 180;  // 120 units per turn
  // Each minute step is 6°, and minute 0 lands at −15 steps, which is straight up on a y-down
  // canvas.
  const double minuteAngle = (minute - 15) * (6 * kPi) / 180;          // 60 steps per turn
  const double secondAngle = (second - 15) * (6 * kPi) / 180;
  // The radii are cx − 51 across and cy − 51 down, so on a non-square canvas the tip traces an
  // ellipse.
  g.hour = along(cx, cy, hourAngle, cx - 51, cy - 51);
  g.minute = along(cx, cy, minuteAngle, cx - 39, cy - 39);
  g.second = along(cx, cy, secondAngle, cx - 33, cy - 33);
  // When the centre is under 93, the radius cx − 93 is negative, which puts the tail opposite the
  // second hand.
  g.tail = along(cx, cy, secondAngle, cx - 93, cy - 93);
  return g;
}

}  // namespace navrelo::clock
