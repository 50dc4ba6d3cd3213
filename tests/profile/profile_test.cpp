// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>

#include "profile/validation.h"
#include "support/temp_folder.h"
#include "text/gbk.h"

using namespace navrelo;
using namespace navrelo::profile;

namespace {
// Elements of a few surname characters, independent of the character tables.
ElementLookup fakeElements() {
  // Any character not listed maps to an empty string, which the surname rule treats as having no
  // element; the 王 case below relies on this.
  return [](std::string_view ch) -> std::string {
    if (ch == "张") return "火";
    if (ch == "欧") return "土";
    if (ch == "阳") return "土";
    if (ch == "司") return "金";
    if (ch == "马") return "水";
    return "";
  };
}
}  // namespace

// A profile must come back equal after writeProfile, GBK encoding and IniDocument::fromGbk, and
// the file must use CRLF line ends with its keys in a fixed order.
TEST(Ini, ProfileRoundTripInGbkWithKeysInOrder) {
  BabyProfile p;
  p.surname = "欧阳";
  p.gender = "女";
  p.customChar = true;
  p.fixedPosition = "3";
  p.fixedChar = "琳";
  p.elements = {true, false, true, false, false};
  p.lateHourNextDay = true;
  IniDocument doc;
  writeProfile(doc, p);
  std::string bytes = doc.toGbk();
  // rfind with position 0 only matches at the start, so this checks that the GBK bytes begin with
  // the section header and the first keys; nameLength was never set, so 三字 is what a default
  // profile writes.
  EXPECT_EQ(bytes.rfind(text::utf8ToGbk("[个人信息]\r\n姓氏=欧阳\r\n几个字=三字\r\n性别=女\r\n"), 0), 0u);
  // The expected text is converted with utf8ToGbk because the document bytes are GBK; auto-match
  // is written as 否 by default, and lateHourNextDay set to true is written as 是.
  EXPECT_NE(bytes.find(text::utf8ToGbk("自动匹配喜用神=否\r\n农历23时处理=是\r\n")), std::string::npos);
  EXPECT_EQ(readProfile(IniDocument::fromGbk(bytes)), p);
}

// readProfile over a base profile keeps the base value when a combo key holds an item it does not
// accept, copies free text unchanged, and reads a missing key as empty.
TEST(Ini, MalformedAndMissingValues) {
  BabyProfile base;
  base.nameLength = "四字";
  base.fixedPosition = "3";
  // 五字 and 9 are not accepted items, so the base values 四字 and 3 stay; 性别=x leaves the default 女;
  // 金=yes does not tick the first element box.
  auto doc = IniDocument::parse("[个人信息]\n几个字=五字\n限定第几个字=9\n年=abc\n性别=x\n金=yes\n");
  BabyProfile p = readProfile(doc, base);
  EXPECT_EQ(p.nameLength, "四字");   // an invalid item leaves the combo box as it was
  EXPECT_EQ(p.fixedPosition, "3");
  EXPECT_EQ(p.year, "abc");          // texts are shown unchanged
  EXPECT_EQ(p.month, "");            // a missing key reads as empty
  EXPECT_EQ(p.gender, "女");
  EXPECT_FALSE(p.elements[0]);
  // With no keys at all, the gender still reads as the default 女.
  EXPECT_EQ(readProfile(IniDocument()).gender, "女");
}

// value() trims spaces around a key and its value and returns the first duplicate; set() rewrites
// that first line and leaves comments, other sections and the second 姓氏 line untouched.
TEST(Ini, SetKeepsOtherContentAndFirstOccurrenceWins) {
  auto doc = IniDocument::parse("; note\r\n[其他]\r\nk=1\r\n[个人信息]\r\n姓氏 = 王 \r\n姓氏=李\r\n\r\n[尾]\r\nz=2\r\n");
  EXPECT_EQ(doc.value("个人信息", "姓氏"), "王");
  doc.set("个人信息", "姓氏", "张");
  // 年 is missing, so it goes after the section's last key line and ahead of the blank line before
  // [尾]; an unknown section such as 新 is appended at the end of the text.
  doc.set("个人信息", "年", "2020");
  doc.set("新", "a", "b");
  EXPECT_EQ(doc.text(),
            "; note\r\n[其他]\r\nk=1\r\n[个人信息]\r\n姓氏=张\r\n姓氏=李\r\n年=2020\r\n\r\n[尾]\r\nz=2\r\n[新]\r\na=b\r\n");
}

TEST(ProfileFile, SaveThenLoad) {
  tests::TempFolder t;
  auto file = t.path() / "vaviza" / "data" / "vaviza.ini";
  // The nested folders do not exist yet, so loading fails; saving must create them, otherwise the
  // ASSERT below stops the test.
  EXPECT_FALSE(loadProfileFile(file));
  BabyProfile p;
  p.surname = "张";
  ASSERT_TRUE(saveProfileFile(file, p));
  EXPECT_EQ(loadProfileFile(file), p);
}

// A result with no value means the surname text is refused. The cases show element 金 at index 0, 水
// at 2, 火 at 3 and 土 at 4; 欧阳 locks only one box because both characters are 土.
TEST(SurnameRule, LocksTheSurnameElements) {
  struct Case {
    std::string text;
    bool changes;
    std::string surname;
    std::array<bool, 5> locked;
  } cases[] = {
      {"", true, "", {}},
      {" 张 ", true, "张", {false, false, false, true, false}},
      {"欧阳", true, "欧阳", {false, false, false, false, true}},
      {"司马", true, "司马", {true, false, true, false, false}},
      {"王", true, "王", {}},  // no element: nothing ticked or locked
      {"欧阳修", false, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = applySurnameRule(c.text, fakeElements());
    ASSERT_EQ(r.has_value(), c.changes);
    if (!r) continue;
    EXPECT_EQ(r->surname, c.surname);
    EXPECT_EQ(r->boxes.locked, c.locked);
    // The boxes ticked must be exactly the locked ones, so no other box is ticked.
    EXPECT_EQ(r->boxes.checked, c.locked);
  }
}

// With auto-match on, every unlocked box is unticked, then the boxes for the favourable text are
// ticked: "水土" ticks indexes 2 and 4 next to the locked 3, giving {F,F,T,T,T}; with it off, only
// the locked box stays ticked.
TEST(AutoMatch, UnticksUnlockedThenTicksFavourable) {
  ElementBoxes b;
  b.checked = {true, true, false, true, false};
  b.locked = {false, false, false, true, false};
  auto on = applyAutoMatch(b, true, "水土");
  EXPECT_EQ(on.checked, (std::array<bool, 5>{false, false, true, true, true}));
  auto off = applyAutoMatch(b, false, "水土");
  EXPECT_EQ(off.checked, (std::array<bool, 5>{false, false, false, true, false}));
  EXPECT_EQ(off.locked, b.locked);
}

// checkProfileFields reports only the first check that fails, together with the widget to focus. A
// compound surname first limits the name length and the fixed position, so 欧阳 passes only with 三字
// at position 3; the fixed character must trim to exactly one character, and only when customChar
// is on.
TEST(SaveChecks, MessagesAndFocusInOrder) {
  struct Case {
    std::string surname, length;
    bool custom;
    std::string position, fixedChar, message, focus;
  } cases[] = {
      {"欧阳", "二字", false, "2", "玉", kMsgCompoundTwo, "组合框设置名字个数"},
      {"欧阳", "四字", true, "4", "玉", kMsgCompoundFourthFixed, "组合框名字限定字位数"},
      {"欧阳", "三字", true, "3", "玉", "", ""},
      {"欧阳", "三字", true, "2", "玉", kMsgCompoundSecondFixed, "组合框名字限定字位数"},
      {"欧阳修", "三字", false, "2", "玉", kMsgSurnameTooLong, "编辑框姓氏"},
      {"  ", "三字", false, "2", "玉", kMsgSurnameEmpty, "编辑框姓氏"},
      {"张", "三字", true, "2", "玉兰", kMsgFixedCharOne, "编辑框限定字"},
      {"张", "三字", true, "2", " ", kMsgFixedCharOne, "编辑框限定字"},
      {"张", "三字", false, "2", "", "", ""},  // the fixed character only counts when on
      {"张", "二字", true, "3", "玉", kMsgTwoNoThirdFourth, "组合框名字限定字位数"},
      {"张", "二字", true, "2", " 玉 ", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.surname + c.length + c.position);
    BabyProfile p;
    p.surname = c.surname;
    p.nameLength = c.length;
    p.customChar = c.custom;
    p.fixedPosition = c.position;
    p.fixedChar = c.fixedChar;
    auto r = checkProfileFields(p);
    // ok holds exactly when there is no message, and a passing profile also has an empty focus.
    EXPECT_EQ(r.ok, c.message.empty());
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.focus, c.focus);
  }
}

// Locked boxes count toward the element total: 二字 with boxes 0, 1 and 3 ticked is too many, and
// dropping box 0 leaves two, which passes.
TEST(SaveChecks, ElementCountIncludesLockedBoxesAndNotice) {
  BabyProfile p;
  p.surname = "张";
  p.nameLength = "二字";
  ElementBoxes b;
  b.checked = {true, true, false, true, false};
  b.locked = {false, false, false, true, false};
  EXPECT_EQ(checkElementCount(p, b).message, kMsgTooManyElements);
  b.checked[0] = false;
  EXPECT_TRUE(checkElementCount(p, b).ok);
  EXPECT_TRUE(needsSpeedNotice(b, false));
  b.checked[1] = false;
  // Only box 3 is still ticked and it is locked, so without the second flag no notice is due; with
  // that flag set, the notice is required anyway.
  EXPECT_FALSE(needsSpeedNotice(b, false));  // only the locked surname box
  EXPECT_TRUE(needsSpeedNotice(b, true));
}

// The date parts are joined with dashes, and the hour is appended with no separator followed by
// ":00:00", so minute 59 is lost: "2020-05-06" + "08:00:00".
TEST(SaveChecks, ChartMomentDropsTheMinute) {
  BabyProfile p;
  p.year = "2020";
  p.month = "05";
  p.day = "06";
  p.hour = "08";
  p.minute = "59";
  EXPECT_EQ(chartMomentText(p), "2020-05-0608:00:00");
  EXPECT_FALSE(favourableElementsOf(p).empty());
  p.month = "x";
  // A month that is not a number gives no favourable elements, and the result is an empty string.
  EXPECT_EQ(favourableElementsOf(p), "");
}
