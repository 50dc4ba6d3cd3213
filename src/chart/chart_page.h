// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Content of the 生辰八字 page: the ordered runs of text that the page's rich-text pane shows for
// the birth inputs (Gregorian and lunar date, the four pillars, their elements and 纳音, the
// element counts and missing elements, the strength analysis and the favourable element).
//
// The window appends each run in order: when `newLine` is set it first inserts a line break,
// then the text in the run's colour and point size. Texts are UTF-8 and may contain "\r\n"
// (the closing note starts with one). The font face is the window's choice.
#include <cstdint>
#include <string>
#include <vector>

namespace navrelo::chart {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kPageBlue{0, 0, 255};
inline constexpr Rgb kPageRed{255, 0, 0};
inline constexpr Rgb kPageOrange{255, 128, 0};

struct ChartRun {
  std::string text;
  bool newLine = false;  // a line break goes before the text
  Rgb colour;
  int pointSize = 12;
  bool operator==(const ChartRun&) const = default;
};

// The birth inputs as the page's boxes hold them: year "2014", month "01", day "05", hour "08"
// (the minute box never reaches the chart), and the 23-hour option (选择框1): when ticked, an
// hour of 23 shows the lunar date of the following day. Spaces in the texts are ignored.
struct ChartPageInput {
  std::string year, month, day, hour;
  bool lateZiNextDay = false;
};

// The runs of the page, in order. An impossible date (02-30), a text that is not a number or a
// date outside 1901-02-19 … 2048-12-31 still gives every run, with empty pillars and 纳音, lunar
// month and day 0, all five elements missing and the analysis values empty ("0" scores).
std::vector<ChartRun> birthChartPage(const ChartPageInput& in);

// The runs as plain text: a new-line run starts a new line (except at the very start), "\r\n"
// becomes "\n". Ends with a new line.
std::string chartPageText(const std::vector<ChartRun>& runs);

}  // namespace navrelo::chart
