// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/world_clock.h"

#include "clock/date_time_text.h"

namespace navrelo::clock {

// No zone conversion happens here; the caller passes the moment already in the zone.
std::string worldClockText(const calendar::Moment& zoneLocal) {
  return dateTimeText(zoneLocal) + " " + weekdayName(zoneLocal);
}

}  // namespace navrelo::clock
