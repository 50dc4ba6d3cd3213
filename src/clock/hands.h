// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Geometry of the analogue clock's hands: end points as numbers, so they can be checked without
// painting. Angles run clockwise from three o'clock on a canvas whose y axis points down.
namespace navrelo::clock {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct HandGeometry {
  Point centre;
  Point hour;    // black, width 3, length centre − 51
  Point minute;  // black, width 2, length centre − 39
  Point second;  // orange RGB(255,128,0), width 1, length centre − 33
  Point tail;    // the second hand's tail on the opposite side, length 93 − centre
};

// Hour-hand position in units of a twelfth of an hour-step (a full turn is 120 units), counted
// from twelve o'clock minus 30: 15:40 gives 6, 00:00 and 12:00 give −30 and 90 (straight up).
int hourUnits(int hour, int minute);

// End points for the clock's hour (0–23), minute and second on a canvas of the given size;
// the centre is (width / 2, height / 2) and every point is rounded to whole pixels.
HandGeometry handGeometry(int width, int height, int hour, int minute, int second);

}  // namespace navrelo::clock
