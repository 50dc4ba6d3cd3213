// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moments across time zones through Qt's time-zone support (the system's tzdata): the
// computer's local wall clock to an instant, and an instant to the wall clock of a zone.
#include <optional>
#include <string>
#include <vector>

#include "calendar/chinese_calendar.h"

namespace navrelo::platform {

// Seconds since 1970-01-01 00:00:00 UTC of a wall-clock moment in the computer's time zone;
// nullopt for a moment that is no valid date and time.
std::optional<long long> utcOfLocal(const calendar::Moment& local);
// The computer's clock as an instant.
long long utcNow();
// Wall-clock moment of `zoneId` (IANA, e.g. "Europe/London") at an instant; nullopt when the
// system does not know the zone.
std::optional<calendar::Moment> wallClockIn(const char* zoneId, long long utcSeconds);

// The four world clocks' value texts at an instant, in kWorldClockZones order; a zone the
// system does not know reads "未找到时区 <id>".
std::vector<std::string> worldClockTexts(long long utcSeconds);

}  // namespace navrelo::platform
