// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_folder.h"
#include "text/whole_file.h"

using navrelo::tests::TempFolder;
using navrelo::tests::slurp;
using navrelo::text::WriteWholeFile;


TEST(WholeFile, ReplacesTheFileAndLeavesNoTemporary) {
  TempFolder tmp;
  ASSERT_TRUE(WriteWholeFile(tmp / "a.txt", "old"));
  ASSERT_TRUE(WriteWholeFile(tmp / "a.txt", "new bytes"));
  EXPECT_EQ(slurp(tmp / "a.txt"), "new bytes");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 1);
}

// The rename fails (a folder holds the name): the failure names the file, what stood there
// stays, and the temporary is gone.
TEST(WholeFile, FailedWriteIsReportedAndKeepsWhatWasThere) {
  TempFolder tmp;
  std::filesystem::create_directories(tmp / "taken" / "inside");
  auto r = WriteWholeFile(tmp / "taken", "bytes");
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("taken"), std::string::npos) << r.error();
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "taken" / "inside"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 1);
  EXPECT_FALSE(WriteWholeFile(tmp / "no-such-folder" / "a.txt", "x"));
}
