// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "db/compressed_block.h"

using namespace navrelo::db;

TEST(CompressedBlock, RoundTrip) {
  std::string data(100000, 'x');
  // Every seventh byte is set to the low byte of its index, so the input is not one repeated byte.
  // The block opens with four fixed magic bytes, and an empty input also round-trips.
  for (size_t i = 0; i < data.size(); i += 7) data[i] = static_cast<char>(i);
  auto b = deflateBlock(data);
  EXPECT_EQ(b.substr(0, 4), std::string("\x0D\x0F\x3E\x03", 4));
  EXPECT_EQ(inflateBlock(b), data);
  EXPECT_EQ(inflateBlock(deflateBlock("")), std::string());
}

TEST(CompressedBlock, FaultsGiveNothing) {
  std::string good = deflateBlock("姓氏起源 some text to compress");
  std::string badMagic = good;
  badMagic[0] ^= 1;
  std::string wrongSize = good;
  wrongSize[4] ^= 1;
  std::string hugeSize = good;
  hugeSize[7] = '\x7f';
  std::string badStream = good;
  badStream[10] ^= 0x55;
  // These cases are an empty input, 7 and 8 bytes of header only, a block cut short by 3 bytes,
  // and single bytes changed at offsets 0, 4, 7 and 10. Each one gives no value, and an empty
  // string from the OrEmpty form.
  for (const std::string& b : {std::string(), good.substr(0, 7), good.substr(0, 8), good.substr(0, good.size() - 3),
                               badMagic, wrongSize, hugeSize, badStream}) {
    EXPECT_FALSE(inflateBlock(b).has_value());
    EXPECT_EQ(inflateBlockOrEmpty(b), "");
  }
}

TEST(ByteBlock, Payload) {
  EXPECT_EQ(byteBlockPayload(makeByteBlock("abc")), "abc");
  // A payload cut to 10 bytes gives nothing, and so does an 8-byte block whose first byte is 0x02.
  EXPECT_FALSE(byteBlockPayload(makeByteBlock("abc").substr(0, 10)));
  EXPECT_FALSE(byteBlockPayload("\x02\0\0\0\0\0\0\0"));
}
