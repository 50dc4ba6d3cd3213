// SPDX-License-Identifier: GPL-3.0-or-later
#include "profile/validation.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "calendar/chinese_calendar.h"
#include "chart/birth_chart.h"
#include "domain/sex.h"
#include "numerology/characters.h"
#include "text/utf8.h"

namespace navrelo::profile {

int elementIndex(std::string_view element) {
  const auto e = domain::elementFromText(element);
  return e ? domain::index(*e) : -1;
}

ElementLookup characterElements() {
  return [](std::string_view ch) { return numerology::ElementOfCharacter(ch); };
}

std::optional<SurnameRuleResult> applySurnameRule(std::string_view surnameText, const ElementLookup& elementOf) {
  std::string s = text::removeSpaces(surnameText);
  size_t width = text::gbkWidth(s);
  // Empty text passes with all boxes clear. One ASCII letter (1 byte) or three Chinese characters
  // (6 bytes) give nullopt and change nothing.
  if (!s.empty() && width != 2 && width != 4) return std::nullopt;
  SurnameRuleResult r{s, {}};
  if (width == 2 || width == 4) {
    auto chars = text::splitChars(s);
    // A 4-byte text of ASCII letters splits into more than two characters; only the first two
    // take part, as the byte rule reads two 2-byte halves.
    for (size_t i = 0; i < chars.size() && i < 2; ++i) {
      int e = elementIndex(elementOf(chars[i]));
      if (e >= 0) {
        // Ticking and locking together lets applyAutoMatch, which clears only unlocked boxes, keep
        // the surname's elements.
        r.boxes.checked[static_cast<size_t>(e)] = true;
        r.boxes.locked[static_cast<size_t>(e)] = true;
      }
    }
  }
  return r;
}

ElementBoxes applyAutoMatch(const ElementBoxes& boxes, bool autoMatchOn, std::string_view favourableElements) {
  ElementBoxes b = boxes;
  for (size_t i = 0; i < 5; ++i)
    if (!b.locked[i]) b.checked[i] = false;
  // Characters that name no element give -1 and are skipped.
  if (autoMatchOn)
    for (const auto& ch : text::splitChars(favourableElements))
      if (int e = elementIndex(ch); e >= 0) b.checked[static_cast<size_t>(e)] = true;
  return b;
}

std::string characterProblem(std::string_view ch, std::string_view role) {
  const std::u32string cps = text::decode(ch);
  const std::string r(role);
  // The text must decode to exactly one code point, so empty text or two characters fail with the
  // 只能是汉字 message.
  if (cps.size() != 1 || !text::isHan(cps[0])) return r + "只能是汉字";
  if (numerology::KangxiStrokeCount(ch) <= 0)
    return r + "中的“" + std::string(ch) + "”不在字库中（没有笔画数据），无法评分";
  return {};
}

std::string nameCharactersProblem(std::string_view name, std::string_view role) {
  for (const auto& ch : text::splitChars(name))
    if (std::string p = characterProblem(ch, role); !p.empty()) return p;
  return {};
}

std::string surnameProblem(std::string_view surname) {
  const size_t n = text::length(surname);
  // n counts characters, not bytes.
  if (n == 0) return kMsgSurnameEmpty;
  if (n > 2) {
    // Three letters are no three-character surname: say what is really wrong with them.
    if (!text::isAllHan(surname)) return kMsgSurnameNotHan;
    return kMsgSurnameTooLong;
  }
  return nameCharactersProblem(surname, "姓氏");
}

// The digit limit bounds the value, for example at 9999 with the default of 4, so it cannot
// overflow int. Signs and inner spaces are rejected: "0012" gives 12 and "-1" gives nullopt.
std::optional<int> readNumber(std::string_view t, size_t maxDigits) {
  if (t.empty() || t.size() > maxDigits) return std::nullopt;
  int v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::string momentProblem(int year, int month, int day, int hour, int minute, int second) {
  if (!calendar::isValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59)
    return kMsgNoSuchDate;
  const calendar::Moment m{year, month, day, hour, minute, second};
  // Both bounds are inclusive.
  if (m < calendar::kFirstSupportedMoment || m > calendar::kLastSupportedMoment) return kMsgDateOutOfRange;
  return {};
}

namespace {

// Pads single digits: 7 gives "07" and 12 gives "12".
std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Indexed by TimeCheck::field, from 0 for year to 4 for minute.
const char* const kTimeFocus[5] = {"组合框年1", "组合框月1", "组合框日1", "组合框时1", "组合框分1"};

SaveCheck checkBirthTime(BabyProfile& p) {
  const TimeCheck t = checkBirthTimeTexts({p.year, p.month, p.day, p.hour, p.minute});
  if (t.field >= 0) return {false, t.message, kTimeFocus[t.field]};
  // Writes back the canonical forms: a month of "2" becomes "02", and a year of "0099" becomes
  // "99".
  p.year = std::to_string(t.values[0]);
  p.month = twoDigits(t.values[1]);
  p.day = twoDigits(t.values[2]);
  p.hour = twoDigits(t.values[3]);
  p.minute = twoDigits(t.values[4]);
  return {};
}

}  // namespace

TimeCheck checkBirthTimeTexts(const std::array<std::string, 5>& texts) {
  struct Field {
    const char* name;
    int lo, hi;
    size_t digits;
  };
  // The day range is only a first filter. The per-month check follows after the loop.
  static const Field fields[] = {{"年份", 0, 9999, 4}, {"月份", 1, 12, 2}, {"日", 1, 31, 2}, {"小时", 0, 23, 2}, {"分钟", 0, 59, 2}};
  TimeCheck t;
  for (int i = 0; i < 5; ++i) {
    const Field& f = fields[i];
    auto n = readNumber(text::removeSpaces(texts[static_cast<size_t>(i)]), f.digits);
    // The message quotes the text as typed, spaces included.
    if (!n) return {std::string("出生时间的") + f.name + "“" + texts[static_cast<size_t>(i)] + "”不是有效的数字", i, {}};
    if (*n < f.lo || *n > f.hi)
      return {std::string(kMsgNoSuchDate) + "：" + f.name + "只能是" + std::to_string(f.lo) + "到" + std::to_string(f.hi),
              i, {}};
    t.values[static_cast<size_t>(i)] = *n;
  }
  const auto& v = t.values;
  // Focus goes to the day field. For example, 2015, 2, 30 gives "…2015年2月没有30日".
  if (!calendar::isValidDate(v[0], v[1], v[2]))
    return {std::string(kMsgNoSuchDate) + "：" + std::to_string(v[0]) + "年" + std::to_string(v[1]) + "月没有" +
                std::to_string(v[2]) + "日",
            2, {}};
  // The date and the hour and minute ranges are already checked here, so only the out-of-range
  // outcome can come back. Its focus goes to the year.
  if (momentProblem(v[0], v[1], v[2], v[3], v[4]) == kMsgDateOutOfRange) return {kMsgDateOutOfRange, 0, {}};
  return t;
}

std::string profileFileProblem(const std::filesystem::path& file) {
  std::error_code ec;
  const auto st = std::filesystem::status(file, ec);
  // A missing file means nothing has been saved yet, which is not a problem. The error_code
  // overload reports this without throwing.
  if (st.type() == std::filesystem::file_type::not_found) return {};
  const std::string head = std::string(kIniFile) + " 无法使用，显示的是默认设置：";
  if (ec || !std::filesystem::is_regular_file(st)) return head + "它不是一个文件";
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  // Inserting an empty streambuf sets failbit, so an empty file lands here. The size check keeps
  // it from counting as unreadable, and it then fails as having no profile.
  if (!in || !(bytes << in.rdbuf())) {
    if (std::filesystem::file_size(file, ec) != 0 || ec) return head + "无法读取";
  }
  const IniDocument doc = IniDocument::fromGbk(bytes.str());
  if (!doc.get(kSection, "姓氏")) return head + "其中没有宝宝信息";
  BabyProfile p = readProfile(doc);
  // The page's own checks tell whether the saved values could have come from a save.
  p.surname = doc.value(kSection, "姓氏");
  SaveCheck c = checkProfileFields(p);
  // An empty surname is tolerated so that a profile saved without one still loads. Every other
  // refusal makes the file unusable.
  if (!c.ok && c.message != kMsgSurnameEmpty) return head + c.message;
  return {};
}

SaveCheck checkProfileFields(BabyProfile& p) {
  // Spaces are removed in p itself, so the caller sees the trimmed texts even when a later check
  // fails.
  p.surname = text::removeSpaces(p.surname);
  p.fixedChar = text::removeSpaces(p.fixedChar);
  const size_t sn = text::length(p.surname);
  // Two characters that pass surnameProblem make a compound surname.
  const bool compound = sn == 2;
  const bool fixedPos = p.customChar;
  if (std::string e = surnameProblem(p.surname); !e.empty()) return {false, e, "编辑框姓氏"};
  if (p.customChar) {
    if (text::length(p.fixedChar) != 1) return {false, kMsgFixedCharOne, "编辑框限定字"};
    if (std::string e = characterProblem(p.fixedChar, "限定字"); !e.empty()) return {false, e, "编辑框限定字"};
  }
  if (p.nameLengthCount() == 0) return {false, "名字总长只能是二字、三字或四字", "组合框设置名字个数"};
  // The position is checked even without a custom character, because every value must be one a
  // control can show.
  if (p.fixedPosition != "2" && p.fixedPosition != "3" && p.fixedPosition != "4")
    return {false, "限定字的位置只能是第2、3或4个字", "组合框名字限定字位数"};
  if (!domain::parseSex(p.gender)) return {false, "性别只能是男或女", "单选框男"};
  // The checks run in order and the first failure decides message and focus. For example, a
  // compound surname with a 三字 name fixed at position 2 fails only at the later compound-second
  // check.
  if (p.nameLength == "二字" && compound) return {false, kMsgCompoundTwo, "组合框设置名字个数"};
  if (p.nameLength == "二字" && fixedPos && (p.fixedPosition == "3" || p.fixedPosition == "4"))
    return {false, kMsgTwoNoThirdFourth, "组合框名字限定字位数"};
  if (compound && p.nameLength == "四字" && fixedPos && p.fixedPosition == "4")
    return {false, kMsgCompoundFourthFixed, "组合框名字限定字位数"};
  if (compound && fixedPos && p.fixedPosition == "2") return {false, kMsgCompoundSecondFixed, "组合框名字限定字位数"};
  // The birth time is checked last, and the date fields are rewritten only when it passes.
  return checkBirthTime(p);
}

bool needsSpeedNotice(const ElementBoxes& boxes, bool autoMatchOn) {
  // Boxes ticked and locked by the surname rule alone do not trigger the notice.
  if (autoMatchOn) return true;
  for (size_t i = 0; i < 5; ++i)
    if (boxes.checked[i] && !boxes.locked[i]) return true;
  return false;
}

SaveCheck checkElementCount(const BabyProfile& p, const ElementBoxes& boxes) {
  int n = 0;
  // Locked boxes count too. For example, three ticked boxes against a name count of 2 refuse the
  // save with no control focused.
  for (bool c : boxes.checked) n += c ? 1 : 0;
  if (n > p.nameLengthCount()) return {false, kMsgTooManyElements, ""};
  return {};
}

std::string chartMomentText(const BabyProfile& p) {
  // For example, "2015", "03", "07", "09" give "2015-03-0709:00:00". The two spaces vanish, so the
  // day and the hour run together.
  return text::removeSpaces(p.year + "-" + p.month + "-" + p.day + "  " + p.hour + ":00:00");
}

namespace {
bool toInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}
}  // namespace

std::string favourableElementsOf(const BabyProfile& p) {
  std::string t = chartMomentText(p);
  auto dash1 = t.find('-');
  auto dash2 = t.find('-', dash1 == std::string::npos ? 0 : dash1 + 1);
  auto colon = t.find(':');
  // The colon must come after the second dash, or the day-hour run cannot be cut out.
  if (dash1 == std::string::npos || dash2 == std::string::npos || colon == std::string::npos || colon < dash2)
    return {};
  // The day and the hour meet without a separator once the spaces are gone: the day is two
  // digits as the combo boxes give it ("01" … "31").
  std::string dayHour = t.substr(dash2 + 1, colon - dash2 - 1);
  // At least the two day digits and one hour digit are needed.
  if (dayHour.size() < 3) return {};
  int y, m, d, h;
  // "0709" splits into day 7 and hour 9. A one-digit day "7" gives "709", read as day 70 and
  // refused below. toInt requires the whole substring to be consumed.
  if (!toInt(t.substr(0, dash1), y) || !toInt(t.substr(dash1 + 1, dash2 - dash1 - 1), m) ||
      !toInt(dayHour.substr(0, 2), d) || !toInt(dayHour.substr(2), h))
    return {};
  // This is only a range filter. A day 31 in a 30-day month is not caught here.
  if (m < 1 || m > 12 || d < 1 || d > 31 || h < 0 || h > 23) return {};
  calendar::Moment mo{y, m, d, h, 0, 0};
  return text::removeSpaces(chart::computeBirthChart(mo).favourableElements);
}

SaveOutcome prepareSave(BabyProfile& p, ElementBoxes boxes) {
  SaveOutcome o;
  o.check = checkProfileFields(p);
  o.boxes = boxes;
  // After a failed field check, the boxes come back unchanged and no chart is computed.
  if (!o.check.ok) return o;
  // checkProfileFields has already rewritten the day in two digits, which favourableElementsOf
  // needs.
  o.favourableElements = favourableElementsOf(p);
  if (p.autoMatch) o.boxes = applyAutoMatch(o.boxes, true, o.favourableElements);
  o.notice = needsSpeedNotice(o.boxes, p.autoMatch);
  // The element-count result replaces the field-check result. The notice flag is set even when
  // this check refuses.
  o.check = checkElementCount(p, o.boxes);
  // Elements are written into p only when the whole save passes.
  if (o.check.ok) p.elements = o.boxes.checked;
  return o;
}

}  // namespace navrelo::profile
