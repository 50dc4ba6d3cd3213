// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/date_time_text.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace navrelo::clock {

using calendar::isValidDate;
using calendar::ZeroDate;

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

namespace {

// Reads digits at `pos` followed by the unit text; false when either is missing.
bool readPart(std::string_view s, size_t& pos, std::string_view unit, int& value) {
  size_t p = pos;
  long v = 0;
  int digits = 0;
  while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p])) && digits < 6) {
    v = v * 10 + (s[p] - '0');
    ++p;
    ++digits;
  }
  if (digits == 0 || s.substr(p, unit.size()) != unit) return false;
  value = static_cast<int>(v);
  pos = p + unit.size();
  return true;
}

}  // namespace

Moment parseDateTimeText(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t') s += c;
  // The ideographic space (U+3000) is typed by Chinese input methods.
  for (size_t p; (p = s.find("\xE3\x80\x80")) != std::string::npos;) s.erase(p, 3);

  Moment m{0, 0, 0, 0, 0, 0};
  size_t pos = 0;
  if (!readPart(s, pos, "年", m.year) || !readPart(s, pos, "月", m.month) || !readPart(s, pos, "日", m.day))
    return ZeroDate;
  size_t save = pos;
  if (!readPart(s, pos, "时", m.hour)) pos = save;
  save = pos;
  if (!readPart(s, pos, "分", m.minute)) pos = save;
  save = pos;
  if (!readPart(s, pos, "秒", m.second)) pos = save;
  if (pos != s.size()) return ZeroDate;
  if (m.year < 1 || !isValidDate(m.year, m.month, m.day) || m.hour > 23 || m.minute > 59 || m.second > 59)
    return ZeroDate;
  return m;
}

std::optional<Moment> parseNumericMoment(std::string_view text) {
  int v[6] = {0, 0, 0, 0, 0, 0};
  size_t p = 0;
  auto skipSpaces = [&] {
    while (p < text.size() && text[p] == ' ') ++p;
  };
  auto number = [&](int& out, size_t maxDigits) {
    size_t n = 0;
    out = 0;
    while (p < text.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(text[p]))) {
      out = out * 10 + (text[p++] - '0');
      ++n;
    }
    return n > 0;
  };
  skipSpaces();
  if (!number(v[0], 4) || p >= text.size() || text[p++] != '-' || !number(v[1], 2) || p >= text.size() ||
      text[p++] != '-' || !number(v[2], 2))
    return std::nullopt;
  if (p < text.size() && (text[p] == ' ' || text[p] == 'T')) {
    ++p;
    skipSpaces();
    if (p < text.size() && !number(v[3], 2)) return std::nullopt;
    for (int i = 4; i < 6 && p < text.size() && text[p] == ':'; ++i) {
      ++p;
      if (!number(v[i], 2)) return std::nullopt;
    }
  }
  skipSpaces();
  if (p != text.size()) return std::nullopt;
  const Moment m{v[0], v[1], v[2], v[3], v[4], v[5]};
  if (m.year < 1 || !isValidDate(m.year, m.month, m.day) || m.hour > 23 || m.minute > 59 || m.second > 59)
    return std::nullopt;
  return m;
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
