#include "profile/validation.h"

#include <charconv>

#include "chart/birth_chart.h"
#include "numerology/characters.h"
#include "text/utf8.h"

namespace navrelo::profile {

int elementIndex(std::string_view element) {
  for (int i = 0; i < 5; ++i)
    if (element == kElements[static_cast<size_t>(i)]) return i;
  return -1;
}

ElementLookup characterElements() {
  return [](std::string_view ch) { return numerology::ElementOfCharacter(ch); };
}

std::optional<SurnameRuleResult> applySurnameRule(std::string_view surnameText, const ElementLookup& elementOf) {
  std::string s = text::removeSpaces(surnameText);
  size_t width = text::gbkWidth(s);
  if (!s.empty() && width != 2 && width != 4) return std::nullopt;
  SurnameRuleResult r{s, {}};
  if (width == 2 || width == 4) {
    auto chars = text::splitChars(s);
    // A 4-byte text of ASCII letters splits into more than two characters; only the first two
    // take part, as the byte rule reads two 2-byte halves.
    for (size_t i = 0; i < chars.size() && i < 2; ++i) {
      int e = elementIndex(elementOf(chars[i]));
      if (e >= 0) {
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
  if (autoMatchOn)
    for (const auto& ch : text::splitChars(favourableElements))
      if (int e = elementIndex(ch); e >= 0) b.checked[static_cast<size_t>(e)] = true;
  return b;
}

SaveCheck checkProfileFields(BabyProfile& p) {
  p.surname = text::removeSpaces(p.surname);
  p.fixedChar = text::removeSpaces(p.fixedChar);
  const size_t sw = text::gbkWidth(p.surname);
  const bool compound = sw == 4;
  const bool fixedPos = p.customChar;
  if (sw > 4) return {false, kMsgSurnameTooLong, "编辑框姓氏"};
  if (sw == 0) return {false, kMsgSurnameEmpty, "编辑框姓氏"};
  if (p.customChar && text::gbkWidth(p.fixedChar) != 2) return {false, kMsgFixedCharOne, "编辑框限定字"};
  if (p.nameLength == "二字" && compound) return {false, kMsgCompoundTwo, "组合框设置名字个数"};
  if (p.nameLength == "二字" && fixedPos && (p.fixedPosition == "3" || p.fixedPosition == "4"))
    return {false, kMsgTwoNoThirdFourth, "组合框名字限定字位数"};
  if (compound && p.nameLength == "四字" && fixedPos && p.fixedPosition == "4")
    return {false, kMsgCompoundFourthFixed, "组合框名字限定字位数"};
  if (compound && fixedPos && p.fixedPosition == "2") return {false, kMsgCompoundSecondFixed, "组合框名字限定字位数"};
  return {};
}

bool needsSpeedNotice(const ElementBoxes& boxes, bool autoMatchOn) {
  if (autoMatchOn) return true;
  for (size_t i = 0; i < 5; ++i)
    if (boxes.checked[i] && !boxes.locked[i]) return true;
  return false;
}

SaveCheck checkElementCount(const BabyProfile& p, const ElementBoxes& boxes) {
  int n = 0;
  for (bool c : boxes.checked) n += c ? 1 : 0;
  if (n > p.nameLengthCount()) return {false, kMsgTooManyElements, ""};
  return {};
}

std::string chartMomentText(const BabyProfile& p) {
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
  if (dash1 == std::string::npos || dash2 == std::string::npos || colon == std::string::npos || colon < dash2)
    return {};
  // The day and the hour meet without a separator once the spaces are gone: the day is two
  // digits as the combo boxes give it ("01" … "31").
  std::string dayHour = t.substr(dash2 + 1, colon - dash2 - 1);
  if (dayHour.size() < 3) return {};
  int y, m, d, h;
  if (!toInt(t.substr(0, dash1), y) || !toInt(t.substr(dash1 + 1, dash2 - dash1 - 1), m) ||
      !toInt(dayHour.substr(0, 2), d) || !toInt(dayHour.substr(2), h))
    return {};
  if (m < 1 || m > 12 || d < 1 || d > 31 || h < 0 || h > 23) return {};
  calendar::Moment mo{y, m, d, h, 0, 0};
  return text::removeSpaces(chart::computeBirthChart(mo).favourableElements);
}

SaveOutcome prepareSave(BabyProfile& p, ElementBoxes boxes) {
  SaveOutcome o;
  o.check = checkProfileFields(p);
  o.boxes = boxes;
  if (!o.check.ok) return o;
  o.favourableElements = favourableElementsOf(p);
  if (p.autoMatch) o.boxes = applyAutoMatch(o.boxes, true, o.favourableElements);
  o.notice = needsSpeedNotice(o.boxes, p.autoMatch);
  o.check = checkElementCount(p, o.boxes);
  if (o.check.ok) p.elements = o.boxes.checked;
  return o;
}

}  // namespace navrelo::profile
