// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text forms of moments in the lunar clock tool: dateTimeText ("2026年12月13日1时25分30秒"),
// weekday names, whole-number reading of typed fields, and plain second arithmetic on local
// wall-clock moments.
#include <optional>
#include <string>
#include <string_view>

#include "calendar/chinese_calendar.h"

namespace navrelo::clock {

using calendar::Moment;

// "Y年M月D日" followed by "H时M分S秒" when the second is not 0, else "H时M分" when the minute is
// not 0, else "H时" when the hour is not 0, else nothing. No leading zeros.
std::string dateTimeText(const Moment& m);

// Typed moments are read by calendar::ParseMoment, which reads every text dateTimeText writes.

// 0 = Sunday … 6 = Saturday.
int weekdayOf(const Moment& m);
// "星期日" … "星期六".
std::string weekdayName(const Moment& m);

// A typed hour, minute or second field read as a whole number: optional spaces and sign, then
// digits; a fraction is dropped; text that does not start with a number counts as 0.
int wholeNumberOf(std::string_view text);

// Seconds since 1970-01-01 00:00:00 of the same wall clock (no zone), and back.
long long secondsOf(const Moment& m);
Moment momentOfSeconds(long long seconds);

// Two digits each, joined by ":" ("01:25:30").
std::string clockText(const Moment& m);

// The computer's local time now.
Moment localNow();

}  // namespace navrelo::clock
