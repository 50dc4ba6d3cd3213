// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A full name decoded once: its characters (spaces removed) with their rows of the character
// tables, and the length of its surname. Scoring, the column texts and the stored record all
// read this value, so a candidate's UTF-8 is split a single time on its way from the draw to
// the stored row. Names of up to kInline characters live inside the value (no allocation).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "chartables.h"

namespace navrelo::numerology {

struct NameChar {
  char32_t cp;
  const gen::CharRow* row;  // nullptr: the character is not in the tables
};

class FullName {
 public:
  static constexpr size_t kInline = 8;

  // The characters of `fullName` without spaces. The surname's character count (spaces
  // removed) decides the grid layout: two or more characters lay out as a compound surname.
  FullName(std::string_view fullName, std::string_view surname);

  size_t size() const { return size_; }
  const NameChar* begin() const { return size_ <= kInline ? inline_.data() : more_.data(); }
  const NameChar* end() const { return begin() + size_; }
  const NameChar& operator[](size_t i) const { return begin()[i]; }
  size_t surnameLength() const { return surnameLength_; }
  bool compoundSurname() const { return surnameLength_ > 1; }
  // True when every character is a CJK ideograph and there is at least one.
  bool allHan() const;
  // The name as UTF-8, spaces removed.
  std::string text() const;

 private:
  std::array<NameChar, kInline> inline_;  // left uninitialised beyond size_
  std::vector<NameChar> more_;            // every character, for longer texts
  size_t size_ = 0;
  size_t surnameLength_ = 0;
};

}  // namespace navrelo::numerology
