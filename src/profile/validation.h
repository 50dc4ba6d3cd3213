// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the profile page as pure functions: the surname element lock, the auto-match
// of the favourable element, and the checks of "保存设置". The window reads its controls into
// these values, calls the function and writes the result back (message box, focus, boxes).
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "profile/baby_profile.h"

namespace navrelo::profile {

// The five element boxes 金 木 水 火 土: ticked, and locked (disabled) by the surname rule.
struct ElementBoxes {
  std::array<bool, 5> checked{};
  std::array<bool, 5> locked{};
  bool operator==(const ElementBoxes&) const = default;
};

// Index 0–4 of an element character ("金" … "土"); -1 for anything else.
int elementIndex(std::string_view element);

using ElementLookup = std::function<std::string(std::string_view ch)>;
// ElementOfCharacter of the character tables.
ElementLookup characterElements();

struct SurnameRuleResult {
  std::string surname;  // the text to write back into the box (spaces removed)
  ElementBoxes boxes;
};
// Surname changed: with s = text without spaces — empty: all boxes unticked and unlocked; one
// or two characters (2 or 4 GBK bytes): all unticked and unlocked, then the box of each
// character's element ticked and locked (a character without element locks nothing).
// Any other length: nullopt, nothing changes.
std::optional<SurnameRuleResult> applySurnameRule(std::string_view surnameText, const ElementLookup& elementOf);

// 自动匹配喜用神 clicked: untick every unlocked box; when the switch is now on, tick the box of
// each element in the favourable-element text (locked or not).
ElementBoxes applyAutoMatch(const ElementBoxes& boxes, bool autoMatchOn, std::string_view favourableElements);

// Messages and focus targets of "保存设置".
inline constexpr const char* kMsgSurnameTooLong = "姓氏不能超过两个汉字";
inline constexpr const char* kMsgSurnameNotHan = "姓氏只能是汉字";
inline constexpr const char* kMsgSurnameEmpty = "请输入姓氏";
inline constexpr const char* kMsgFixedCharOne = "勾选自定义某字时，请输入一个汉字";
inline constexpr const char* kMsgCompoundTwo = "复姓不可选择总长为两个字的名字";
inline constexpr const char* kMsgTwoNoThirdFourth = "名字总长为二字时，不可自定义第3或第4个字";
inline constexpr const char* kMsgCompoundFourthFixed = "复姓取四字名字时，不可指定名字的第四个字";
inline constexpr const char* kMsgCompoundSecondFixed = "复姓时，不可指定名字的第2个字";
inline constexpr const char* kMsgTooManyElements = "可包含五行个数超过名字总个数，请重新选择！";
inline constexpr const char* kMsgSpeedNotice =
    "选择包含五行或是自动匹配喜用神功能后，软件生成名字速度可能会变慢，名字数量可能变少，请知晓！";
inline constexpr const char* kMsgSaved = "设置宝宝信息已完成，请选择其他操作，为宝宝生成名字！！";

inline constexpr const char* kMsgNoSuchDate = "日期不存在";
inline constexpr const char* kMsgDateOutOfRange = "日期超出支持的范围（1901-02-19 至 2048-12-31）";

// What is wrong with one character of a name that is to be scored: "" when it is a Chinese
// character with stroke data; otherwise a message naming the character and `role`
// ("姓氏", "限定字", "名字").
std::string characterProblem(std::string_view ch, std::string_view role);
// The surname rule: one or two Chinese characters with stroke data. "" when it holds.
std::string surnameProblem(std::string_view surname);
// Every character of a text to be scored is a Chinese character with stroke data. "" when so.
std::string nameCharactersProblem(std::string_view name, std::string_view role = "名字");

// A moment entered by hand: kMsgNoSuchDate for an impossible date or time (2015-02-30, 24:00,
// minute 75), kMsgDateOutOfRange for a real moment the calendar does not cover, "" when fine.
std::string momentProblem(int year, int month, int day, int hour, int minute, int second = 0);

// A whole decimal number of at most `maxDigits` digits (leading zeros allowed), else nullopt.
std::optional<int> readNumber(std::string_view text, size_t maxDigits = 4);

// What is wrong with the saved profile file: "" when it is missing (nothing saved yet) or holds
// the profile; otherwise one line saying it cannot be used (a folder in its place, unreadable,
// no profile section, a value no control can show).
std::string profileFileProblem(const std::filesystem::path& file);

// Five birth-time texts (year, month, day, hour, minute) as a person types them: each a number of
// its range, together a real moment within the calendar's range. On failure `field` is the index
// (0 year … 4 minute) of the text to correct; -1 when all is well.
struct TimeCheck {
  std::string message;
  int field = -1;
  std::array<int, 5> values{};
};
TimeCheck checkBirthTimeTexts(const std::array<std::string, 5>& texts);

struct SaveCheck {
  bool ok = true;
  std::string message;  // the refusal, exactly as shown
  std::string focus;    // objectName of the control that gets the focus ("" for none)
};

// The field checks of a save: removes the spaces of the surname and the fixed character in p,
// then the first failing check gives its message and focus. Beyond the page's own
// checks, every value must be one the program can use: the surname and the fixed character are
// Chinese characters with stroke data (counted in characters), the fixed-choice fields hold one
// of their choices, and the birth time is a real moment within the calendar's range. The date
// fields are rewritten in their two-digit form ("2" -> "02").
SaveCheck checkProfileFields(BabyProfile& p);
// The speed notice is shown when any box is ticked and unlocked, or auto-match is on.
bool needsSpeedNotice(const ElementBoxes& boxes, bool autoMatchOn);
// More ticked boxes (locked ones included) than the name length refuses the save.
SaveCheck checkElementCount(const BabyProfile& p, const ElementBoxes& boxes);

// The birth moment text of the chart: year-month-day, two spaces, hour and ":00:00", spaces
// then removed (the minute is not used).
std::string chartMomentText(const BabyProfile& p);
// The favourable elements of the profile's birth time (spaces removed); "" when the date
// texts do not form a date.
std::string favourableElementsOf(const BabyProfile& p);

// The whole save without a window (everything but the page and list effects): runs the
// checks, the chart and the auto-match over `boxes`, and on success leaves the profile ready to
// write with p.elements = the ticked boxes. notice tells whether the speed notice applies.
struct SaveOutcome {
  SaveCheck check;
  bool notice = false;
  std::string favourableElements;
  ElementBoxes boxes;
};
SaveOutcome prepareSave(BabyProfile& p, ElementBoxes boxes);

}  // namespace navrelo::profile
