// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The domain vocabulary shared by every subsystem: the five elements with their cycles, the ten
// stems, the twelve branches with their animals, and the sixty stem-branch pairs with their 纳音.
// Everything is constexpr table data; no subsystem keeps its own copy of these lists.
//
// Numbering (the one every chart computation uses): stems 甲 = 1 … 癸 = 10, branches 子 = 1 …
// 亥 = 12, pairs 甲子 = 1 … 癸亥 = 60. 0 means "none" everywhere.
#include <array>
#include <optional>
#include <string_view>

namespace navrelo::domain {

// ---- Five elements -------------------------------------------------------------------------

// Stored and displayed order 金 木 水 火 土: check boxes, profile keys, stored element texts.
enum class Element : int { Metal = 0, Wood = 1, Water = 2, Fire = 3, Earth = 4 };

inline constexpr std::array<Element, 5> kElements = {Element::Metal, Element::Wood, Element::Water,
                                                     Element::Fire, Element::Earth};
// Generating order 木 火 土 金 水: each element generates the next one.
inline constexpr std::array<Element, 5> kGeneratingOrder = {Element::Wood, Element::Fire, Element::Earth,
                                                            Element::Metal, Element::Water};

inline constexpr std::array<std::string_view, 5> kElementTexts = {"金", "木", "水", "火", "土"};

constexpr int index(Element e) { return static_cast<int>(e); }
constexpr std::string_view text(Element e) { return kElementTexts[index(e)]; }

// "金" … "土" → the element; anything else → nullopt.
constexpr std::optional<Element> elementFromText(std::string_view s) {
  for (Element e : kElements)
    if (text(e) == s) return e;
  return std::nullopt;
}

namespace detail {
constexpr int generatingPosition(Element e) {
  for (int i = 0; i < 5; ++i)
    if (kGeneratingOrder[i] == e) return i;
  return 0;
}
}  // namespace detail

// Position 0–4 of an element in the generating order (木 0 火 1 土 2 金 3 水 4).
constexpr int generatingIndex(Element e) { return detail::generatingPosition(e); }

// 生: 木→火→土→金→水→木.
constexpr Element generates(Element e) { return kGeneratingOrder[(detail::generatingPosition(e) + 1) % 5]; }
constexpr Element generatedBy(Element e) { return kGeneratingOrder[(detail::generatingPosition(e) + 4) % 5]; }
// 克: 木→土→水→火→金→木 (two steps along the generating cycle).
constexpr Element overcomes(Element e) { return kGeneratingOrder[(detail::generatingPosition(e) + 2) % 5]; }
constexpr Element overcomeBy(Element e) { return kGeneratingOrder[(detail::generatingPosition(e) + 3) % 5]; }

// Element of a number by its last digit (1,2 木; 3,4 火; 5,6 土; 7,8 金; 9,0 水).
constexpr Element elementOfNumber(int n) {
  constexpr Element byDigit[10] = {Element::Water, Element::Wood,  Element::Wood,  Element::Fire,  Element::Fire,
                                   Element::Earth, Element::Earth, Element::Metal, Element::Metal, Element::Water};
  int d = n % 10;
  return byDigit[d < 0 ? -d : d];
}

// ---- Stems and branches --------------------------------------------------------------------

inline constexpr std::array<std::string_view, 10> kStemTexts = {"甲", "乙", "丙", "丁", "戊",
                                                                "己", "庚", "辛", "壬", "癸"};
inline constexpr std::array<std::string_view, 12> kBranchTexts = {"子", "丑", "寅", "卯", "辰", "巳",
                                                                  "午", "未", "申", "酉", "戌", "亥"};
inline constexpr std::array<std::string_view, 12> kAnimalTexts = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                                  "马", "羊", "猴", "鸡", "狗", "猪"};

// A stem 1–10. Default-constructed is "none" (0).
struct Stem {
  int number = 0;
  constexpr bool valid() const { return number >= 1 && number <= 10; }
  constexpr std::string_view text() const { return valid() ? kStemTexts[number - 1] : std::string_view{}; }
  // 甲乙 木, 丙丁 火, 戊己 土, 庚辛 金, 壬癸 水.
  constexpr Element element() const {
    constexpr Element byPair[5] = {Element::Wood, Element::Fire, Element::Earth, Element::Metal, Element::Water};
    return byPair[(number - 1) / 2];
  }
  constexpr bool yang() const { return number % 2 == 1; }
  constexpr bool operator==(const Stem&) const = default;
};

// A branch 1–12 (子 … 亥). Default-constructed is "none" (0).
struct Branch {
  int number = 0;
  constexpr bool valid() const { return number >= 1 && number <= 12; }
  constexpr std::string_view text() const { return valid() ? kBranchTexts[number - 1] : std::string_view{}; }
  constexpr std::string_view animal() const { return valid() ? kAnimalTexts[number - 1] : std::string_view{}; }
  // 子 水, 丑 土, 寅卯 木, 辰 土, 巳午 火, 未 土, 申酉 金, 戌 土, 亥 水.
  constexpr Element element() const {
    constexpr Element byBranch[12] = {Element::Water, Element::Earth, Element::Wood,  Element::Wood,
                                      Element::Earth, Element::Fire,  Element::Fire,  Element::Earth,
                                      Element::Metal, Element::Metal, Element::Earth, Element::Water};
    return byBranch[number - 1];
  }
  constexpr bool yang() const { return number % 2 == 1; }
  // The branch k steps further along 子→丑→…→亥→子 (k may be negative).
  constexpr Branch shifted(int k) const { return Branch{((number - 1 + k) % 12 + 12) % 12 + 1}; }
  constexpr bool operator==(const Branch&) const = default;
};

constexpr std::optional<Stem> stemFromText(std::string_view s) {
  for (int i = 0; i < 10; ++i)
    if (kStemTexts[i] == s) return Stem{i + 1};
  return std::nullopt;
}
constexpr std::optional<Branch> branchFromText(std::string_view s) {
  for (int i = 0; i < 12; ++i)
    if (kBranchTexts[i] == s) return Branch{i + 1};
  return std::nullopt;
}
// The branch of an animal ("鼠" → 子).
constexpr std::optional<Branch> branchFromAnimal(std::string_view s) {
  for (int i = 0; i < 12; ++i)
    if (kAnimalTexts[i] == s) return Branch{i + 1};
  return std::nullopt;
}

// ---- The sixty pairs -----------------------------------------------------------------------

// One 纳音 name for each two consecutive pairs (甲子 乙丑 海中金, …).
inline constexpr std::array<std::string_view, 30> kNayinTexts = {
    "海中金", "炉中火", "大林木", "路边土", "剑锋金", "山头火", "涧下水", "城墙土", "白蜡金", "杨柳木",
    "泉中水", "屋上土", "霹雳火", "松柏木", "长流水", "沙中金", "山下火", "平地木", "壁上土", "金泊金",
    "佛灯火", "天河水", "大驿土", "钗钏金", "桑松木", "大溪水", "沙中土", "天上火", "石榴木", "大海水"};

// A stem-branch pair 1–60 (甲子 = 1, 癸亥 = 60). Default-constructed is "none" (0).
struct Ganzhi {
  int number = 0;

  // The pair of a stem and a branch; "none" when their parities differ or either is invalid.
  static constexpr Ganzhi of(Stem s, Branch b) {
    if (!s.valid() || !b.valid()) return {};
    for (int n = s.number; n <= 60; n += 10)
      if ((n - 1) % 12 + 1 == b.number) return Ganzhi{n};
    return {};
  }

  constexpr bool valid() const { return number >= 1 && number <= 60; }
  constexpr Stem stem() const { return valid() ? Stem{(number - 1) % 10 + 1} : Stem{}; }
  constexpr Branch branch() const { return valid() ? Branch{(number - 1) % 12 + 1} : Branch{}; }
  // "甲子"; empty for "none".
  constexpr std::array<std::string_view, 2> parts() const { return {stem().text(), branch().text()}; }
  // 纳音 name; empty for "none".
  constexpr std::string_view nayin() const { return valid() ? kNayinTexts[(number - 1) / 2] : std::string_view{}; }
  // Element of the 纳音: its last character.
  constexpr std::optional<Element> nayinElement() const {
    if (!valid()) return std::nullopt;
    std::string_view n = nayin();
    return elementFromText(n.substr(n.size() - 3));
  }
  // The pair k steps further along the cycle (k may be negative).
  constexpr Ganzhi shifted(int k) const { return Ganzhi{((number - 1 + k) % 60 + 60) % 60 + 1}; }
  constexpr bool operator==(const Ganzhi&) const = default;
};

// "甲子" … "癸亥" → the pair; anything else → "none".
constexpr Ganzhi ganzhiFromText(std::string_view s) {
  if (s.size() != 6) return {};
  auto st = stemFromText(s.substr(0, 3));
  auto br = branchFromText(s.substr(3, 3));
  if (!st || !br) return {};
  return Ganzhi::of(*st, *br);
}

// 五虎遁: the stem of the month in branch `b` of a year whose stem is `yearStem` (a 甲 or 己
// year's 寅 month is 丙寅, and the stems run on month by month). The 紫微 palaces take their
// stems by the same rule.
constexpr Stem monthStemOf(Stem yearStem, Branch b) {
  const int yinStem = ((yearStem.number - 1) % 5) * 2 + 3;
  return Stem{(yinStem - 1 + (b.number - 3 + 12) % 12) % 10 + 1};
}
// 五鼠遁: the stem of the hour in branch `b` of a day whose stem is `dayStem` (a 甲 or 己 day's
// 子 hour is 甲子).
constexpr Stem hourStemOf(Stem dayStem, Branch b) {
  const int ziStem = ((dayStem.number - 1) % 5) * 2 + 1;
  return Stem{(ziStem - 1 + b.number - 1) % 10 + 1};
}

static_assert(monthStemOf(Stem{1}, Branch{3}) == Stem{3} && monthStemOf(Stem{5}, Branch{2}) == Stem{2});
static_assert(hourStemOf(Stem{6}, Branch{1}) == Stem{1} && hourStemOf(Stem{2}, Branch{12}) == Stem{4});
static_assert(Ganzhi::of(Stem{1}, Branch{1}).number == 1);
static_assert(Ganzhi::of(Stem{10}, Branch{12}).number == 60);
static_assert(ganzhiFromText("甲辰").nayin() == "佛灯火");
static_assert(generates(Element::Wood) == Element::Fire && overcomes(Element::Wood) == Element::Earth);
static_assert(generatedBy(Element::Metal) == Element::Earth && overcomeBy(Element::Metal) == Element::Fire);

}  // namespace navrelo::domain
