// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: cleaning an online dictionary answer (arbitrary GBK bytes from a server).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  std::string page = navrelo::tools::CleanDictionaryAnswer(in);
  // Only the fixed markers are added; "img" -> "hr " keeps the length.
  if (page.size() > 2 * in.size() + 64) __builtin_trap();  // head and content may overlap
  if (page.find("img") != std::string::npos) __builtin_trap();
  return 0;
}
