// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FROM and TO of the range forms of the date commands (almanac, calendar, festivals, termlist):
// a year (2026: its first or last day), a month (2026-12) or a day in any form ParseMoment reads
// without a time (2026-12-13, 2026年12月13日). The rows are computed and printed one by one, so
// a range of any length runs in one process in flat memory.
#include <ostream>
#include <string>
#include <string_view>

#include "calendar/chinese_calendar.h"

namespace navrelo::cli {

struct DayRange {
  long first = 0, last = 0;  // day numbers (calendar::daysFromCivil), both included
  std::string message;       // the refusal (Chinese, naming the input) when not ok
  bool ok() const { return message.empty(); }
};

// Reads FROM and TO and checks that FROM is not after TO and both lie within [lo, hi].
DayRange ReadDayRange(std::string_view from, std::string_view to, const calendar::Moment& lo,
                      const calendar::Moment& hi);

// One flat JSON object written straight into text, as nlohmann-json would dump it (UTF-8 kept,
// keys in the order given): a range prints tens of thousands of rows, and a document tree per
// row costs more than computing the row.
class JsonLine {
 public:
  JsonLine& text(std::string_view key, std::string_view value);
  JsonLine& number(std::string_view key, long value);
  JsonLine& boolean(std::string_view key, bool value);
  JsonLine& raw(std::string_view key, std::string_view json);  // a value that is JSON already
  // The object's text ("{…}").
  std::string done();
  // Prints the object and a line end.
  void print(std::ostream& out);

 private:
  void key(std::string_view k);
  std::string s_ = "{";
};

// A JSON array of texts.
template <class Texts>
std::string JsonTexts(const Texts& texts);

}  // namespace navrelo::cli
