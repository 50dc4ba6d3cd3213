// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the poem layout and the collected-text cleaning on arbitrary text (a poem
// row or a typed text). Boxes must be numbered 1… within each phrase and every kept character
// must be one character with a reading.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "generation/poems.h"
#include "generation/run.h"
#include "numerology/characters.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int phrase = 0, index = 0;
  for (const auto& box : navrelo::generation::LayoutPoem(text)) {
    if (box.phrase != phrase) {
      if (box.phrase < phrase) __builtin_trap();
      phrase = box.phrase;
      index = 0;
    }
    if (box.index != ++index || box.left != 32 * box.index - 30) __builtin_trap();
  }
  for (const auto& ch : navrelo::generation::CleanCollectedText(text))
    if (navrelo::text::length(ch) != 1 || navrelo::numerology::ReadingsOf(ch).empty()) __builtin_trap();
  return 0;
}
