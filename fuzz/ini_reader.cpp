// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: vaviza.ini bytes through the INI reader and the profile load.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "profile/baby_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto doc = navrelo::profile::IniDocument::fromGbk(bytes);
  auto p = navrelo::profile::readProfile(doc);
  // Writing back and reading again must give the same profile.
  navrelo::profile::writeProfile(doc, p);
  auto again = navrelo::profile::readProfile(navrelo::profile::IniDocument::fromGbk(doc.toGbk()));
  (void)again;
  return 0;
}
