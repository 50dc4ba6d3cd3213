// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: CompressedBlock and ByteBlock readers on arbitrary bytes (a damaged
// 姓氏起源.内容 value or carried file must give nothing, never a crash or a huge allocation).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "db/compressed_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto out = navrelo::db::inflateBlock(bytes);
  if (out && size >= 8) {
    // A block that inflates states its size exactly.
    uint32_t stated = static_cast<uint32_t>(data[4]) | (static_cast<uint32_t>(data[5]) << 8) |
                      (static_cast<uint32_t>(data[6]) << 16) | (static_cast<uint32_t>(data[7]) << 24);
    if (out->size() != stated) __builtin_trap();
  }
  (void)navrelo::db::byteBlockPayload(bytes);
  return 0;
}
