// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/date_time_text.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace navrelo::clock {

std::string dateTimeText(const Moment& m) {
  char buf[96];
  int n = std::snprintf(buf, sizeof buf, "%d年%d月%d日", m.year, m.month, m.day);
  if (m.second != 0)
    std::snprintf(buf + n, sizeof buf - n, "%d时%d分%d秒", m.hour, m.minute, m.second);
  else if (m.minute != 0)
    std::snprintf(buf + n, sizeof buf - n, "%d时%d分", m.hour, m.minute);
  else if (m.hour != 0)
    std::snprintf(buf + n, sizeof buf - n, "%d时", m.hour);
  return buf;
}

int weekdayOf(const Moment& m) {
  const long d = calendar::daysFromCivil(m.year, m.month, m.day);  // 1970-01-01 was a Thursday
  return static_cast<int>(((d + 4) % 7 + 7) % 7);
}

std::string weekdayName(const Moment& m) {
  static constexpr const char* kNames[] = {"星期日", "星期一", "星期二", "星期三",
                                           "星期四", "星期五", "星期六"};
  return kNames[weekdayOf(m)];
}

int wholeNumberOf(std::string_view text) {
  size_t p = 0;
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
  bool negative = false;
  if (p < text.size() && (text[p] == '-' || text[p] == '+')) negative = text[p++] == '-';
  long v = 0;
  while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])) && v < 100000000)
    v = v * 10 + (text[p++] - '0');
  return static_cast<int>(negative ? -v : v);
}

long long secondsOf(const Moment& m) {
  return static_cast<long long>(calendar::daysFromCivil(m.year, m.month, m.day)) * 86400 + m.hour * 3600LL +
         m.minute * 60LL + m.second;
}

Moment momentOfSeconds(long long seconds) {
  long long days = seconds / 86400;
  long long rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  Moment m = calendar::civilFromDays(static_cast<long>(days));
  m.hour = static_cast<int>(rest / 3600);
  m.minute = static_cast<int>(rest / 60 % 60);
  m.second = static_cast<int>(rest % 60);
  return m;
}

std::string clockText(const Moment& m) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", m.hour, m.minute, m.second);
  return buf;
}

Moment localNow() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace navrelo::clock
