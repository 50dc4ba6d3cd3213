// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The luck classes of the 81 numbers. The five lists below are the one source: the score reads
// a number's class from them, and the number pickers of the numerology filter offer them as
// their class boxes. A number listed twice takes the class of the later list in kLuckTestOrder
// (55 is listed under 大吉 and 半吉 and scores as 半吉).
#include <array>
#include <span>
#include <string_view>

namespace navrelo::domain {

enum class LuckClass : int { None = 0, DaJi = 1, Ji = 2, BanJi = 3, Xiong = 4, DaXiong = 5 };

// Box order of the pickers: 大吉 吉 半吉 凶 大凶.
inline constexpr std::array<LuckClass, 5> kLuckClasses = {LuckClass::DaJi, LuckClass::Ji, LuckClass::BanJi,
                                                          LuckClass::Xiong, LuckClass::DaXiong};

inline constexpr std::array<std::string_view, 6> kLuckTexts = {"", "大吉", "吉", "半吉", "凶", "大凶"};
constexpr std::string_view text(LuckClass c) { return kLuckTexts[static_cast<int>(c)]; }

namespace detail {
inline constexpr int kDaJi[] = {1,  3,  5,  11, 13, 15, 16, 18, 21, 23, 24, 25, 31, 32, 33, 35,
                                37, 39, 41, 45, 47, 48, 52, 55, 57, 61, 63, 65, 67, 68, 81};
inline constexpr int kJi[] = {7, 8};
inline constexpr int kBanJi[] = {6, 17, 26, 27, 29, 30, 38, 49, 51, 55, 58, 71, 72, 75, 77};
inline constexpr int kXiong[] = {4,  9,  10, 12, 14, 19, 20, 22, 28, 36, 40, 42, 43, 44, 46, 50,
                                 53, 54, 56, 59, 60, 62, 64, 66, 69, 70, 73, 74, 76, 78, 79, 80};
inline constexpr int kDaXiong[] = {2, 34};
}  // namespace detail

// The numbers listed under a class.
constexpr std::span<const int> luckList(LuckClass c) {
  switch (c) {
    case LuckClass::DaJi: return detail::kDaJi;
    case LuckClass::Ji: return detail::kJi;
    case LuckClass::BanJi: return detail::kBanJi;
    case LuckClass::Xiong: return detail::kXiong;
    case LuckClass::DaXiong: return detail::kDaXiong;
    case LuckClass::None: break;
  }
  return {};
}

// The order in which the lists are laid over each other to give one class per number.
inline constexpr std::array<LuckClass, 5> kLuckTestOrder = {LuckClass::DaJi, LuckClass::BanJi, LuckClass::Ji,
                                                            LuckClass::Xiong, LuckClass::DaXiong};

namespace detail {
constexpr std::array<LuckClass, 82> buildLuckTable() {
  std::array<LuckClass, 82> t{};
  for (LuckClass c : kLuckTestOrder)
    for (int n : luckList(c)) t[static_cast<size_t>(n)] = c;
  return t;
}
inline constexpr std::array<LuckClass, 82> kLuckOfNumber = buildLuckTable();
}  // namespace detail

// The class of 1–81; None for anything else.
constexpr LuckClass luckOf(int n) { return n >= 1 && n <= 81 ? detail::kLuckOfNumber[static_cast<size_t>(n)] : LuckClass::None; }

static_assert(luckOf(55) == LuckClass::BanJi && luckOf(68) == LuckClass::DaJi && luckOf(2) == LuckClass::DaXiong);

}  // namespace navrelo::domain
