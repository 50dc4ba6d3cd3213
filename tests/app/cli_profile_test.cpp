// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/run_navrelo.h"
#include "support/temp_folder.h"

namespace {
// Each call prefixes the word profile, so a test passes only the action and its key=value pairs,
// run in the given root.
navrelo::tests::CliResult run(const std::filesystem::path& root, const std::string& args) {
  return navrelo::tests::RunNavreloIn(root, "profile " + args);
}
}  // namespace

TEST(CliProfile, SaveValidatesAndShowReadsBack) {
  navrelo::tests::TempFolder t;
  // The first save is refused with exit code 2 and the refusal text, and a refused save must leave
  // no vaviza.ini behind.
  auto r = run(t.path(), "save 姓氏=欧阳 几个字=二字");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.out, "复姓不可选择总长为两个字的名字\n");
  EXPECT_FALSE(std::filesystem::exists(t.path() / "vaviza" / "data" / "vaviza.ini"));

  r = run(t.path(), "save 姓氏=欧阳 几个字=三字 是否自定义=是 限定第几个字=3 限定字=雨");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "设置宝宝信息已完成，请选择其他操作，为宝宝生成名字！！\n");
  r = run(t.path(), "show");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("[个人信息]\n姓氏=欧阳\n几个字=三字\n"), std::string::npos);
  EXPECT_NE(r.out.find("限定字=雨\n"), std::string::npos);

  // An unknown key is refused too. The last save omits 姓氏 yet still gets the four-character
  // refusal, so the surname saved earlier is expected to persist.
  EXPECT_EQ(run(t.path(), "save 颜色=红").code, 2);
  EXPECT_EQ(run(t.path(), "save 几个字=四字 限定第几个字=4").out, "复姓取四字名字时，不可指定名字的第四个字\n");
}
