// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "text/gbk.h"
#include "text/json.h"
#include "text/utf8.h"

using namespace navrelo::text;

TEST(Utf8, SplitsIntoCodePointsAndSurvivesBadBytes) {
  EXPECT_EQ(splitChars("张三A"), (std::vector<std::string>{"张", "三", "A"}));
  // Each invalid byte counts as one character, so two bad bytes plus 张 give 3. gbkWidth counts 张
  // as 2 and A as 1.
  EXPECT_EQ(length("\xff\xfe张"), 3u);
  EXPECT_EQ(removeSpaces(" 张 三\xe3\x80\x80丰 "), "张三丰");
  EXPECT_EQ(gbkWidth("张A"), 3u);
}

TEST(Gbk, RoundTripsAndKeepsCharactersOutsideGbk) {
  EXPECT_EQ(utf8ToGbk("张"), "\xD5\xC5");
  EXPECT_EQ(gbkToUtf8("\xD5\xC5\xC8\xFD"), "张三");
  EXPECT_EQ(gbkToUtf8(utf8ToGbk("𠀀鑫")), "𠀀鑫");  // GB18030 four-byte form
  EXPECT_EQ(utf8ToGbk("―"), "\xA8\x44");
}

// Keys keep their insertion order b, a, l rather than sorted order. The quote is escaped while 张
// stays raw UTF-8.
TEST(Json, DumpsInInsertionOrder) {
  auto j = Json::object().set("b", 1).set("a", "张\"").set("l", Json::array().push(true));
  EXPECT_EQ(j.dump(), "{\"b\":1,\"a\":\"张\\\"\",\"l\":[true]}");
}
