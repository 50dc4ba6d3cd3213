// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "support/run_navrelo.h"

using navrelo::tests::RunNavrelo;

TEST(CliChars, JsonPerCharacter) {
  auto r = RunNavrelo("chars 张三丰 --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "[{\"char\":\"张\",\"kangxi\":11,\"plain\":7,\"pinyin\":\"zhāng\",\"element\":\"火\","
            "\"traditional\":\"張\",\"level\":1,\"frequency\":2},{\"char\":\"三\",\"kangxi\":3,\"plain\":3,"
            "\"pinyin\":\"sān\",\"element\":\"金\",\"traditional\":\"三\",\"level\":1,\"frequency\":2},"
            "{\"char\":\"丰\",\"kangxi\":18,\"plain\":4,\"pinyin\":\"fēng\",\"element\":\"火\","
            "\"traditional\":\"豐\",\"level\":1,\"frequency\":5}]\n");
  EXPECT_EQ(RunNavrelo("chars ''").code, 2);
  EXPECT_EQ(RunNavrelo("chars abc").code, 2);
}

TEST(CliScore, JsonAndBadInput) {
  auto r = RunNavrelo("score 张三丰 --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "{\"name\":\"张三丰\",\"surname\":\"张\",\"grids\":{\"天格\":12,\"人格\":14,\"地格\":21,"
            "\"外格\":19,\"总格\":32},\"classes\":{\"天格\":\"凶\",\"人格\":\"凶\",\"地格\":\"大吉\","
            "\"外格\":\"凶\",\"总格\":\"大吉\"},\"sancai\":\"木火木\",\"verdict\":\"吉\",\"score\":91}\n");
  EXPECT_NE(RunNavrelo("score 欧阳修 --json").out.find("\"surname\":\"欧阳\""), std::string::npos);
  EXPECT_NE(RunNavrelo("--json score 欧阳修 --surname 欧").out.find("\"surname\":\"欧\""), std::string::npos);
  for (const char* bad : {"score", "score ''", "score 张三丰一二", "score 张", "score abc",
                          "score 张三 --surname 李"})
    EXPECT_EQ(RunNavrelo(bad).code, 2) << bad;
  EXPECT_NE(RunNavrelo("score 张三").out.find("评分\t69"), std::string::npos);
}
