// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/compressed_block.h"

#include <zlib.h>

#include <algorithm>

namespace navrelo::db {

namespace {
// Reads four bytes as a little-endian integer; the caller must ensure at + 4 is within s.
uint32_t readU32(std::string_view s, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
  return b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
}
// Appends the low byte first, matching readU32.
void writeU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
}  // namespace

std::optional<std::string> inflateBlock(std::string_view block) {
  // The first eight bytes are the magic and the stated unpacked size.
  if (block.size() < 8 || readU32(block, 0) != kCompressedBlockMagic) return std::nullopt;
  const uint32_t size = readU32(block, 4);
  std::string_view stream = block.substr(8);
  // A header with no zlib stream after it is rejected.
  if (stream.empty()) return std::nullopt;

  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return std::nullopt;
  std::string out;
  // A stated size is only a hint: reserve at most what a zlib stream of this length can yield.
  out.reserve(std::min<size_t>(size, stream.size() * 1032 + 64));
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  zs.avail_in = static_cast<uInt>(stream.size());
  char buf[65536];
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    size_t got = sizeof buf - zs.avail_out;
    // Output that would go past the stated size stops inflation, so memory never grows beyond that
    // size.
    if (out.size() + got > size) {
      rc = Z_DATA_ERROR;
      break;
    }
    out.append(buf, got);
    // If zlib produced nothing and has no input left while still expecting more, the stream was
    // cut short.
    if (rc == Z_OK && got == 0 && zs.avail_in == 0) {
      rc = Z_BUF_ERROR;  // stream ends early
      break;
    }
  }
  inflateEnd(&zs);
  // Success needs both a complete stream and an exact size match.
  if (rc != Z_STREAM_END || out.size() != size) return std::nullopt;
  return out;
}

std::string deflateBlock(std::string_view data, int level) {
  // compressBound is the worst-case deflate length; compress2 then sets cap to the actual length,
  // which the second resize trims to.
  uLongf cap = compressBound(static_cast<uLong>(data.size()));
  std::string out;
  writeU32(out, kCompressedBlockMagic);
  writeU32(out, static_cast<uint32_t>(data.size()));
  out.resize(8 + cap);
  compress2(reinterpret_cast<Bytef*>(out.data() + 8), &cap, reinterpret_cast<const Bytef*>(data.data()),
            static_cast<uLong>(data.size()), level);
  out.resize(8 + cap);
  return out;
}

std::optional<std::string_view> byteBlockPayload(std::string_view block) {
  // A ByteBlock header is the value 1 followed by the payload length.
  if (block.size() < 8 || readU32(block, 0) != 1) return std::nullopt;
  uint32_t n = readU32(block, 4);
  // Comparing against size − 8 keeps n + 8 from wrapping; the earlier size check keeps the
  // subtraction from underflowing.
  if (n > block.size() - 8) return std::nullopt;
  return block.substr(8, n);
}

std::string makeByteBlock(std::string_view payload) {
  std::string out;
  writeU32(out, 1);
  writeU32(out, static_cast<uint32_t>(payload.size()));
  out.append(payload);
  return out;
}

}  // namespace navrelo::db
