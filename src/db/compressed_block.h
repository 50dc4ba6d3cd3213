// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How data is carried: a ByteBlock (u32 1, u32 N, N bytes) and a CompressedBlock (u32 magic
// 0x033E0F0D, u32 unpacked size, zlib stream), all little-endian. The CompressedBlock is also
// the stored form of 姓氏起源.内容.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace navrelo::db {

inline constexpr uint32_t kCompressedBlockMagic = 0x033E0F0D;

// Inflates a CompressedBlock. nullopt for a bad magic, a short block, a zlib error, or a
// stream that does not inflate to exactly the stated size. Never throws, never trusts the
// stated size for allocation beyond what the stream actually yields.
std::optional<std::string> inflateBlock(std::string_view block);
// Same, giving "" for any fault (how the program reads a damaged 内容).
inline std::string inflateBlockOrEmpty(std::string_view block) { return inflateBlock(block).value_or(""); }
// Builds a CompressedBlock of data (zlib level 1–9).
std::string deflateBlock(std::string_view data, int level = 6);

// Payload of a ByteBlock; nullopt when the header is wrong or the count exceeds the bytes.
std::optional<std::string_view> byteBlockPayload(std::string_view block);
std::string makeByteBlock(std::string_view payload);

}  // namespace navrelo::db
