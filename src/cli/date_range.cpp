// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/date_range.h"

#include <array>

#include "calendar/moment_text.h"
#include "cli/tools_common.h"

namespace navrelo::cli {

namespace {

using calendar::Moment;

// The inclusive day numbers one input covers, or its refusal in message; on a refusal first and
// last stay 0 and are not read.
struct Period {
  long first = 0, last = 0;
  std::string message;
};

// The days a year, a month or a day covers.
Period readPeriod(std::string_view s, std::string_view what) {
  Period p;
  const auto dash = s.find('-');
  if (auto y = tools_cli::number(s, 4)) {
    p.first = calendar::daysFromCivil(*y, 1, 1);
    p.last = calendar::daysFromCivil(*y, 12, 31);
    return p;
  }
  // The year-month form needs the dash at index 4 and at most 7 bytes, so "2026-12" and "2026-1"
  // take this branch while "2026-12-13" (10 bytes) falls through to ParseMoment.
  if (dash == 4 && s.size() <= 7) {
    const auto y = tools_cli::number(s.substr(0, 4), 4), m = tools_cli::number(s.substr(5), 2);
    if (!y || !m || *m < 1 || *m > 12) {
      p.message = std::string(what) + "不是有效的月份：" + calendar::QuotedInput(s);
      return p;
    }
    p.first = calendar::daysFromCivil(*y, *m, 1);
    // The month's last day comes from daysInMonth, so "2026-02" ends on the 28th and "2024-02" on
    // the 29th.
    p.last = calendar::daysFromCivil(*y, *m, calendar::daysInMonth(*y, *m));
    return p;
  }
  // Wide bounds: the command's own range is checked below with its own message.
  const calendar::MomentText t = calendar::ParseMoment(s, Moment{1000, 1, 1, 0, 0, 0}, Moment{9999, 12, 31, 23, 59, 59});
  // A date that does not exist keeps the parser's own message, which is more exact than the
  // general form hint below.
  if (t.status == calendar::MomentText::Status::NoSuchDate) {
    p.message = std::string(what) + "：" + t.message;
    return p;
  }
  // A time of day is refused because the range is made of whole days.
  if (!t.ok() || t.hasTime) {
    p.message = std::string(what) + "须为年份、年月或日期（如 2026、2026-12、2026-12-13）：" + calendar::QuotedInput(s);
    return p;
  }
  p.first = p.last = calendar::daysFromCivil(t.moment.year, t.moment.month, t.moment.day);
  return p;
}

}  // namespace

// FROM counts from the first day of its period and TO up to the last day of its own, so FROM
// "2026" and TO "2026" cover 1 January to 31 December. Both inputs are read before either is
// judged, and FROM's refusal is the one shown when both fail.
DayRange ReadDayRange(std::string_view from, std::string_view to, const Moment& lo, const Moment& hi) {
  DayRange r;
  const Period a = readPeriod(from, "起始日期"), b = readPeriod(to, "结束日期");
  if (!a.message.empty() || !b.message.empty()) {
    r.message = !a.message.empty() ? a.message : b.message;
    return r;
  }
  const long min = calendar::daysFromCivil(lo.year, lo.month, lo.day);
  const long max = calendar::daysFromCivil(hi.year, hi.month, hi.day);
  const std::string span = "（可查 " + calendar::IsoDateText(lo) + " 至 " + calendar::IsoDateText(hi) + "）";
  // Only FROM's first day and TO's last day are checked: with lo on 1900-01-31, FROM "1900" starts
  // on 1 January and is refused although most of that year lies inside.
  if (a.first < min || a.first > max) {
    r.message = "起始日期超出范围：" + calendar::QuotedInput(from) + span;
  } else if (b.last < min || b.last > max) {
    r.message = "结束日期超出范围：" + calendar::QuotedInput(to) + span;
  } else if (a.first > b.last) {
    r.message = "起始日期 " + calendar::QuotedInput(from) + " 晚于结束日期 " + calendar::QuotedInput(to);
  } else {
    r.first = a.first;
    r.last = b.last;
  }
  return r;
}

namespace {

void quoted(std::string& s, std::string_view v) {
  static constexpr char kHex[] = "0123456789abcdef";
  s += '"';
  for (const char c : v) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': s += "\\\""; break;
      case '\\': s += "\\\\"; break;
      case '\b': s += "\\b"; break;
      case '\f': s += "\\f"; break;
      case '\n': s += "\\n"; break;
      case '\r': s += "\\r"; break;
      case '\t': s += "\\t"; break;
      default:
        if (u < 0x20) {
          s += "\\u00";
          s += kHex[u >> 4];
          s += kHex[u & 15];
        } else {
          s += c;
        }
    }
  }
  s += '"';
}

}  // namespace

void JsonLine::key(std::string_view k) {
  // s_ starts as "{", so a size above 1 means a member is already written and needs a comma before
  // the next key.
  if (s_.size() > 1) s_ += ',';
  quoted(s_, k);
  s_ += ':';
}

JsonLine& JsonLine::text(std::string_view k, std::string_view value) {
  key(k);
  quoted(s_, value);
  return *this;
}

JsonLine& JsonLine::number(std::string_view k, long value) {
  key(k);
  s_ += std::to_string(value);
  return *this;
}

JsonLine& JsonLine::boolean(std::string_view k, bool value) {
  key(k);
  s_ += value ? "true" : "false";
  return *this;
}

// The json text is inserted as given, without any check that it is valid JSON.
JsonLine& JsonLine::raw(std::string_view k, std::string_view json) {
  key(k);
  s_ += json;
  return *this;
}

// done moves s_ out with the closing brace appended, so it is meant as the last call on the
// object.
std::string JsonLine::done() { return std::move(s_) + '}'; }

// print appends the brace and line end to s_ itself before writing.
void JsonLine::print(std::ostream& out) {
  s_ += "}\n";
  out << s_;
}

// The same comma rule as key: "[" has size 1, so a comma goes before every element but the first.
template <class Texts>
std::string JsonTexts(const Texts& texts) {
  std::string s = "[";
  for (const auto& t : texts) {
    if (s.size() > 1) s += ',';
    quoted(s, t);
  }
  return s + ']';
}

// The template body lives in this file, so only the types instantiated here, such as an array of
// four strings, can be used by other files.
template std::string JsonTexts(const std::array<std::string, 4>&);

}  // namespace navrelo::cli
