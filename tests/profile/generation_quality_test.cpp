// SPDX-License-Identifier: GPL-3.0-or-later
// The generation-quality choice in navrelo.ini: off by default, kept across a save, the file's
// other content kept, a failed write reported and the old file left.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "app/file_write.h"
#include "profile/generation_quality.h"
#include "support/temp_folder.h"

using namespace navrelo;
using namespace navrelo::profile;
using navrelo::tests::TempFolder;

// A new data folder has good names first; turned off, a run applies nothing.
TEST(GenerationQuality, MissingFileMeansOnWithEveryCheck) {
  TempFolder tmp;
  const auto file = tmp.path() / "navrelo.ini";
  const GenerationQuality g = loadGenerationQuality(file);
  EXPECT_TRUE(g.skipFailing);
  EXPECT_TRUE(g.switches.commonOnly && g.switches.tonesOk && g.switches.noHomophones);
  EXPECT_TRUE(g.effective().any());
  std::ofstream(file) << "[生成]\n跳过品质不合格的名字=否\n";
  const GenerationQuality off = loadGenerationQuality(file);
  EXPECT_FALSE(off.skipFailing);
  EXPECT_FALSE(off.effective().any());
}

TEST(GenerationQuality, RoundTripKeepsOtherContent) {
  TempFolder tmp;
  const auto file = tmp.path() / "navrelo.ini";
  std::ofstream(file) << "[其它]\n键=值\n";
  GenerationQuality g;
  g.skipFailing = true;
  g.switches.tonesOk = false;
  ASSERT_TRUE(saveGenerationQuality(file, g));
  EXPECT_EQ(loadGenerationQuality(file), g);
  const auto eff = loadGenerationQuality(file).effective();
  EXPECT_TRUE(eff.commonOnly && !eff.tonesOk && eff.noHomophones);
  const std::string text = *app::readWholeFile(file);
  EXPECT_NE(text.find("键=值"), std::string::npos);
  EXPECT_NE(text.find("跳过品质不合格的名字=是"), std::string::npos);
  EXPECT_NE(text.find("读音顺口=否"), std::string::npos);
}

TEST(GenerationQuality, OnlyYesTurnsASwitchOn) {
  IniDocument doc = IniDocument::parse("[生成]\n跳过品质不合格的名字=1\n只用一级字=否\n");
  const GenerationQuality g = readGenerationQuality(doc);
  EXPECT_FALSE(g.skipFailing);
  EXPECT_FALSE(g.switches.commonOnly);
  EXPECT_TRUE(g.switches.tonesOk);  // missing: the default stays
}

TEST(GenerationQuality, FailedWriteIsReportedAndKeepsTheOldFile) {
  TempFolder tmp;
  const auto file = tmp.path() / "navrelo.ini";
  GenerationQuality on;
  on.skipFailing = true;
  ASSERT_TRUE(saveGenerationQuality(file, on));
  app::ScopedWriteFault fault([&](const std::filesystem::path& p) { return p == file ? ENOSPC : 0; });
  const auto w = saveGenerationQuality(file, GenerationQuality{});
  EXPECT_FALSE(w);
  EXPECT_NE(w.message.find("navrelo.ini"), std::string::npos);
  EXPECT_TRUE(loadGenerationQuality(file).skipFailing);
}
