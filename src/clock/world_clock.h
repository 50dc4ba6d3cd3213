// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four world clocks: their captions, their time zones, and the text of one clock's moment.
#include <array>
#include <string>

#include "calendar/chinese_calendar.h"

namespace navrelo::clock {

struct WorldClockZone {
  const char* caption;  // 标签1 … 标签4
  const char* zoneId;   // IANA time-zone id, read from the system's tzdata
  const char* captionLabel;
  const char* valueLabel;
};

inline constexpr std::array<WorldClockZone, 4> kWorldClockZones = {{
    {"中国北京标准时间:", "Asia/Shanghai", "标签1", "标签5"},
    {"英国伦敦标准时间:", "Europe/London", "标签2", "标签6"},
    {"西雅图标准时间:", "America/Los_Angeles", "标签3", "标签7"},
    {"美国纽约标准时间:", "America/New_York", "标签4", "标签10"},
}};

// DateTimeText of the zone's local moment, a space and its weekday: "2026年12月12日17时25分30秒 星期六".
std::string worldClockText(const calendar::Moment& zoneLocal);

}  // namespace navrelo::clock
