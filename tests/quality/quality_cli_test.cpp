// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "db/schema.h"
#include "db/statements.h"
#include "support/reference_rows.h"
#include "support/run_navrelo.h"
#include "support/temp_folder.h"

using namespace navrelo;
using navrelo::tests::RunNavrelo;
using navrelo::tests::TempFolder;

// Each check looks for a substring only, so other lines may surround the expected pieces. The text
// form prints a tab-separated 品质 line with the verdict 慎用 and shows the word 肚子疼.
TEST(QualityCommand, TextAndJson) {
  auto r = RunNavrelo("quality 杜子腾");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("品质\t慎用"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("肚子疼"), std::string::npos) << r.out;

  // With --json the keys are matched with their exact quoting and values, so the JSON writer must
  // emit them without spaces, such as "level":1.
  r = RunNavrelo("quality 张子涵 --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("\"verdict\":\"好\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"tonePattern\":\"平仄平\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"level\":1"), std::string::npos) << r.out;

  r = RunNavrelo("quality 范统 --json");
  EXPECT_NE(r.out.find("\"word\":\"饭桶\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"unfortunate\":true"), std::string::npos) << r.out;
}

// Each list (no name, Latin letters, one character, an added --surname 李, an unknown switch) must
// exit with 2. The output must also start with the error object; rfind(prefix, 0) == 0 is a
// starts-with test.
TEST(QualityCommand, BadInputIsRefused) {
  for (const char* args : {"quality --json", "quality abc --json", "quality 张 --json", "quality 张子涵 --surname 李 --json",
                           "quality 张子涵 --nope --json"}) {
    const auto r = RunNavrelo(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_EQ(r.out.rfind("{\"ok\":false,\"error\":", 0), 0u) << args << ": " << r.out;
  }
}

TEST(QualityCommand, CharsShowLevelAndFrequency) {
  const auto r = RunNavrelo("chars 子勰 --json");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("\"char\":\"子\""), std::string::npos);
  // The two keys must sit next to each other in this order, so the test also fixes the key order
  // the writer uses for 子. For 勰 only "level":2 is sought.
  EXPECT_NE(r.out.find("\"level\":1,\"frequency\":1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"level\":2"), std::string::npos) << r.out;
}

namespace {

// Every row shares 张's pinyin, elements, strokes, kangxi and grids and differs only in its name.
// Whatever the super switches drop, they drop for the name text alone.
db::NameRecord rec(const char* name) {
  db::NameRecord r;
  r.name = name;
  r.pinyin = "zhāng zǐ hán ";
  r.elements = "火-水-水";
  r.strokes = "7-3-11";
  r.kangxi = "11-3-12";
  r.grids = "12,14,15,13,26";
  r.score = 95;
  r.mode = "经典";
  r.surname = "张";
  return r;
}

}  // namespace

// With no switch all four rows show. --common-only drops 张勰挺, --tones-ok drops 张天星,
// --no-homophones drops 张范统, and all three together leave only 张子涵.
TEST(QualityCommand, SuperFilterSwitchesNarrowTheList) {
  TempFolder tmp;
  {
    auto d = tests::makeDataFolder(tmp.path());
    db::insertNames(d, {rec("张子涵"), rec("张勰挺"), rec("张天星"), rec("张范统")});
  }
  // Returns the names found in the output, joined in a fixed order, so the result does not depend
  // on the order the command prints them.
  auto listed = [&](const std::string& switches) {
    const auto r = tests::RunNavreloIn(tmp.path(), "filter super --surname 张 " + switches);
    EXPECT_EQ(r.code, 0) << switches;
    std::string names;
    for (const char* n : {"张子涵", "张勰挺", "张天星", "张范统"})
      if (r.out.find(n) != std::string::npos) names += n;
    return names;
  };
  EXPECT_EQ(listed(""), "张子涵张勰挺张天星张范统");
  EXPECT_EQ(listed("--common-only"), "张子涵张天星张范统");
  EXPECT_EQ(listed("--tones-ok"), "张子涵张勰挺张范统");
  EXPECT_EQ(listed("--no-homophones"), "张子涵张勰挺张天星");
  EXPECT_EQ(listed("--common-only --tones-ok --no-homophones"), "张子涵");
  // The quality switches are refused by the numerology filter: exit code 2 and an error object
  // first.
  const auto bad = tests::RunNavreloIn(tmp.path(), "filter numerology --surname 张 --tones-ok --json");
  EXPECT_EQ(bad.code, 2);
  EXPECT_EQ(bad.out.rfind("{\"ok\":false", 0), 0u) << bad.out;
}
