// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moments and years as a person types them, read by one grammar for every command and window that
// takes one, with one set of refusals:
//   2016-02-04                      a date (time 00:00:00)
//   2016-02-04 18  |  2016-02-04 18:30[:15]  |  2016-02-04T18:30[:15]
//   2016年2月4日[18时|18点[30分[15秒]]]
// Full-width digits and punctuation (２０１６－０２－０４　１８：３０) and ideographic spaces are
// read as their ASCII forms. The text is read by hand within a fixed length, so no input,
// however long, costs more than a glance.
#include <optional>
#include <string>
#include <string_view>

#include "calendar/chinese_calendar.h"

namespace navrelo::calendar {

struct MomentText {
  enum class Status { Ok, Unreadable, NoSuchDate, OutOfRange };
  Status status = Status::Unreadable;
  Moment moment{};
  bool hasTime = false;   // an hour was given
  bool hasMinute = false; // a minute was given
  std::string message;    // the refusal (Chinese) unless Ok; it quotes the typed text
  bool ok() const { return status == Status::Ok; }
};

// Reads `text` and checks the moment lies within [first, last].
MomentText ParseMoment(std::string_view text, const Moment& first = kFirstSupportedMoment,
                      const Moment& last = kLastSupportedMoment);

struct NumberText {
  std::optional<long long> value;  // set when the text is a whole number within the range
  std::string message;             // the refusal otherwise, naming `what` and the range
};
// A whole decimal number (full-width digits allowed, spaces around ignored, no sign) within
// [min, max]; `what` names it in the refusal ("年份", "--count").
NumberText ReadNumberIn(std::string_view text, long long min, long long max, std::string_view what);

// A typed text as a refusal quotes it: at most 20 characters (then "…"), control characters
// shown as "?", so a refusal stays one short line whatever was typed.
std::string QuotedInput(std::string_view text);

// "1901-02-19" (the date of a moment).
std::string IsoDateText(const Moment& m);

}  // namespace navrelo::calendar
