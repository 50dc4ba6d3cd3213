// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/moment_text.h"

#include <cstdio>

#include "text/utf8.h"

namespace navrelo::calendar {

namespace {

// Longer texts are no moment of ours; they are refused before anything else looks at them.
constexpr size_t kMaxMomentBytes = 96;

// Full-width digits, colon, hyphen, T and the ideographic space as ASCII; tabs as blanks.
std::string asciiForms(std::string_view s) {
  std::string out;
  // Decoding goes one code point at a time. Any code point not mapped below is copied byte for
  // byte, so "２０１６" becomes "2016" and other text is kept.
  size_t i = 0;
  while (i < s.size()) {
    const size_t at = i;
    const char32_t cp = text::nextCodePoint(s, i);
    if (cp >= U'\uFF10' && cp <= U'\uFF19') out += static_cast<char>('0' + (cp - U'\uFF10'));
    else if (cp == U'\uFF1A') out += ':';
    else if (cp == U'\uFF0D') out += '-';
    else if (cp == U'\uFF34') out += 'T';
    else if (cp == U'\u3000' || cp == U'\t') out += ' ';
    else out.append(s.substr(at, i - at));
  }
  return out;
}

struct Reader {
  std::string_view s;
  size_t p = 0;
  void spaces() {
    while (p < s.size() && s[p] == ' ') ++p;
  }
  // Reads at most maxDigits digits. It fails when none is read or a further digit follows, so
  // "20160" read with max 4 fails. On failure, p has still moved past the digits it read.
  bool digits(int& out, size_t maxDigits) {
    size_t n = 0;
    out = 0;
    while (p < s.size() && n < maxDigits && s[p] >= '0' && s[p] <= '9') {
      out = out * 10 + (s[p++] - '0');
      ++n;
    }
    // A fifth digit of a year, a third of a month: the text is no moment of ours.
    return n > 0 && !(p < s.size() && s[p] >= '0' && s[p] <= '9');
  }
  bool literal(std::string_view word) {
    // substr stops at the end of the text, so a short remainder simply does not match.
    if (s.substr(p, word.size()) != word) return false;
    p += word.size();
    return true;
  }
  bool done() {
    spaces();
    return p == s.size();
  }
};

bool readNumeric(std::string_view s, int v[6], bool& hasTime, bool& hasMinute) {
  Reader r{s};
  r.spaces();
  // The date part is required. The time fields, hasTime and hasMinute are set only when present;
  // otherwise they keep the caller's zeros and false.
  if (!r.digits(v[0], 4) || !r.literal("-") || !r.digits(v[1], 2) || !r.literal("-") || !r.digits(v[2], 2))
    return false;
  if (r.done()) return true;
  if (!r.literal("T")) {
    // "2016-01-01x" fails here, because the character before the cursor is '1', not a blank.
    if (r.s[r.p - 1] != ' ') return false;  // done() skipped the blanks between date and time
  }
  r.spaces();
  if (!r.digits(v[3], 2)) return false;
  hasTime = true;
  if (r.literal(":")) {
    if (!r.digits(v[4], 2)) return false;
    hasMinute = true;
    // Seconds are optional after a second colon, but "10:30:" fails.
    if (r.literal(":") && !r.digits(v[5], 2)) return false;
  }
  return r.done();
}

bool readChinese(std::string_view s, int v[6], bool& hasTime, bool& hasMinute) {
  std::string plain;
  // All blanks are removed first, so "2016 年 1 月 1 日" reads like "2016年1月1日".
  for (char c : s)
    if (c != ' ') plain += c;
  Reader r{plain};
  if (!r.digits(v[0], 4) || !r.literal("年") || !r.digits(v[1], 2) || !r.literal("月") || !r.digits(v[2], 2) ||
      !(r.literal("日") || r.literal("号")))
    return false;
  if (r.p == plain.size()) return true;
  if (!r.digits(v[3], 2) || !(r.literal("时") || r.literal("点"))) return false;
  hasTime = true;
  if (r.p < plain.size()) {
    if (!r.digits(v[4], 2) || !r.literal("分")) return false;
    hasMinute = true;
    // Minutes may follow an hour and seconds may follow minutes, each with its unit character. Any
    // other trailing text fails.
    if (r.p < plain.size() && (!r.digits(v[5], 2) || !r.literal("秒"))) return false;
  }
  return r.p == plain.size();
}

std::string dateText(const Moment& m) {
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", m.year, m.month, m.day);
  return b;
}

}  // namespace

std::string IsoDateText(const Moment& m) { return dateText(m); }

std::string QuotedInput(std::string_view s) {
  std::string out = "“";
  size_t i = 0, n = 0;
  while (i < s.size()) {
    const size_t at = i;
    const char32_t cp = text::nextCodePoint(s, i);
    // The limit is checked only once a 21st code point has been read, so the ellipsis appears only
    // when the text has more than 20.
    if (n == 20) {
      out += "…";
      break;
    }
    // C0 controls, DEL and C1 controls are shown as '?'.
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) out += '?';
    else out.append(s.substr(at, i - at));
    ++n;
  }
  return out + "”";
}

MomentText ParseMoment(std::string_view text, const Moment& first, const Moment& last) {
  MomentText t;
  // The raw input is quoted before any conversion, so messages show what the user typed.
  const std::string quoted = QuotedInput(text);
  int v[6] = {0, 0, 0, 0, 0, 0};
  // Over-long text becomes empty and gets the "unreadable" message.
  const std::string s = text.size() > kMaxMomentBytes ? std::string() : asciiForms(text);
  if (s.empty() || !(readNumeric(s, v, t.hasTime, t.hasMinute) || readChinese(s, v, t.hasTime, t.hasMinute))) {
    t.message = "无法识别的时间" + quoted + "：请写成 YYYY-MM-DD、YYYY-MM-DD HH:MM[:SS] 或 YYYY年M月D日H时M分";
    return t;
  }
  // The moment is filled before validation, so a NoSuchDate or OutOfRange result still carries the
  // numbers that were read.
  t.moment = {v[0], v[1], v[2], v[3], v[4], v[5]};
  // Checks run in order: syntax, then whether the date exists, then the range. A date such as
  // 2016-02-30 therefore reports NoSuchDate even when it would also lie outside the range.
  if (!isValidDate(v[0], v[1], v[2]) || v[3] > 23 || v[4] > 59 || v[5] > 59) {
    t.status = MomentText::Status::NoSuchDate;
    t.message = "日期不存在：" + quoted;
    return t;
  }
  if (t.moment < first || t.moment > last) {
    t.status = MomentText::Status::OutOfRange;
    t.message = "日期超出支持的范围（" + dateText(first) + " 至 " + dateText(last) + "）：" + quoted;
    return t;
  }
  t.status = MomentText::Status::Ok;
  return t;
}

NumberText ReadNumberIn(std::string_view text, long long min, long long max, std::string_view what) {
  NumberText n;
  const std::string range = std::to_string(min) + " 至 " + std::to_string(max);
  const std::string s = text.size() > 64 ? std::string() : text::trim(asciiForms(text));
  long long v = 0;
  // At most 18 digits are read: more would overflow the value (such a run is refused below).
  bool digits = !s.empty() && s.size() <= 18;
  for (size_t i = 0; digits && i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') digits = false;
    else v = v * 10 + (s[i] - '0');
  }
  if (!digits) {
    // A run of digits too long to hold is out of range, not unreadable.
    bool allDigits = !s.empty();
    for (char c : s) allDigits = allDigits && c >= '0' && c <= '9';
    // Text made only of digits is too large, and its message gives the range. Any other character
    // means the text is not an integer.
    n.message = std::string(what) + (allDigits ? " 须在 " + range + " 之间，收到：" : " 应为 " + range + " 之间的整数，收到：") +
                QuotedInput(text);
    return n;
  }
  if (v < min || v > max) {
    n.message = std::string(what) + " 须在 " + range + " 之间，收到：" + QuotedInput(text);
    return n;
  }
  n.value = v;
  return n;
}

}  // namespace navrelo::calendar
