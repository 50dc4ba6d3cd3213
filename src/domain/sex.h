// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The child's sex as the program writes it ("男", "女"): the profile's 性别, the command line's
// --gender and --sex, the birth chart's and the 紫微 chart's inputs, the child names are judged
// for. Read and written here only.
#include <cstdint>
#include <optional>
#include <string_view>

namespace navrelo::domain {

// Unknown: no sex given (nothing is held against a name's gender).
enum class Sex : uint8_t { Unknown, Boy, Girl };

// "男" -> Boy, "女" -> Girl; nullopt for any other text.
constexpr std::optional<Sex> parseSex(std::string_view text) {
  if (text == "男") return Sex::Boy;
  if (text == "女") return Sex::Girl;
  return std::nullopt;
}

// "男", "女"; empty for Unknown.
constexpr std::string_view sexText(Sex s) {
  switch (s) {
    case Sex::Boy: return "男";
    case Sex::Girl: return "女";
    case Sex::Unknown: break;
  }
  return {};
}

constexpr Sex sexOf(bool boy) { return boy ? Sex::Boy : Sex::Girl; }

static_assert(parseSex(sexText(Sex::Boy)) == Sex::Boy && parseSex(sexText(Sex::Girl)) == Sex::Girl);
static_assert(!parseSex("") && !parseSex("男孩"));

}  // namespace navrelo::domain
