// SPDX-License-Identifier: GPL-3.0-or-later
#include "numerology/full_name.h"

#include "numerology/char_lookup.h"
#include "text/utf8.h"

namespace navrelo::numerology {

FullName::FullName(std::string_view fullName, std::string_view surname) {
  for (size_t i = 0; i < fullName.size();) {
    const char32_t cp = text::nextCodePoint(fullName, i);
    if (text::isSpace(cp)) continue;
    const NameChar c{cp, detail::rowOf(cp)};
    if (size_ < kInline) {
      inline_[size_] = c;
    } else {
      // When the ninth character arrives, the eight inline ones are copied first. That way more_
      // holds every character, which matches begin() switching over once size_ exceeds kInline.
      if (size_ == kInline) more_.assign(inline_.begin(), inline_.end());
      more_.push_back(c);
    }
    ++size_;
  }
  // Only non-space characters of the surname are counted; the surname text itself is not kept.
  for (size_t i = 0; i < surname.size();)
    if (!text::isSpace(text::nextCodePoint(surname, i))) ++surnameLength_;
}

bool FullName::allHan() const {
  // An empty name is not all Han.
  if (size_ == 0) return false;
  for (const NameChar& c : *this)
    if (!text::isHan(c.cp)) return false;
  return true;
}

std::string FullName::text() const {
  std::string out;
  // The reservation assumes three bytes per character, the usual UTF-8 length of a Han character.
  out.reserve(size_ * 3);
  for (const NameChar& c : *this) out += text::encode(c.cp);
  return out;
}

}  // namespace navrelo::numerology
