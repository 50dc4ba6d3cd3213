// SPDX-License-Identifier: GPL-3.0-or-later
// A damaged settings file is named, never read as the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/settings_file.h"
#include "divination/services.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

// Each case rewrites the whole services file and calls ServicesFileProblem on the folder, not the
// file. It expects "" for a usable file, or else a message holding both the file's path and the
// expected phrase.
TEST(SettingsFile, DamageIsNamedWithTheFile) {
  navrelo::tests::TempFolder t;
  const fs::path file = t / "services.ini";
  const struct {
    std::string content;
    // words is matched as a substring, so a case may give only the start of its message, as the
    // port case does.
    const char* words;  // "" when the file is fine
  } cases[] = {
      {"[服务]\r\nhoroscope=http://a.example\r\n", ""},
      {"; comment\r\n\r\n[服务]\r\n# another\r\ndictionary = http://d.example/\r\n", ""},
      {"[服务]\r\nhoroscope http://a.example\r\n", "第 2 行不是“键=值”"},
      {"[服务\r\n", "第 1 行的节名缺少“]”"},
      {"[服务]\r\nfortune 1=http://f.example\r\n", "第 2 行的键“fortune 1”不是 [服务] 的设置"},
      {std::string("[服务]\r\nhoroscope=\0\0\0", 22), "含有二进制内容"},
      {"=x\r\n", "第 1 行不是“键=值”"},
      // Every value of [服务] is a base address the program can read; other sections are not its.
      {"[服务]\r\nsearch=https://www.so.com\r\nfortune2=http://10.0.0.7:8080/f/\r\n", ""},
      {"[其他]\r\nsearch=not an address\r\n", ""},
      {"[服务]\r\n\r\nfortune1=http://exa_mple.com\r\n", "第 3 行的“http://exa_mple.com”无法使用：主机名含有不允许的字符"},
      {"[服务]\r\nhoroscope=ftp://h.example\r\n", "第 2 行的“ftp://h.example”无法使用：只支持 http:// 或 https://"},
      {"[服务]\r\ndictionary=http://h.example:99999\r\n", "第 2 行的“http://h.example:99999”无法使用：端口号须在"},
      {"[服务]\r\nsearch=https://\r\n", "第 2 行的“https://”无法使用：没有主机名"},
      {"[服务]\r\nsearch=http://a..b/\r\n", "第 2 行的“http://a..b/”无法使用：主机名格式不对"},
      {"[服务]\r\nsearch=http://so.com/s q\r\n", "第 2 行的“http://so.com/s q”无法使用：含有空格"},
  };
  for (const auto& c : cases) {
    // Binary mode with trunc keeps the CRLF line ends and the embedded NUL bytes exactly, and
    // replaces the previous case's content.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
    const std::string problem = navrelo::divination::ServicesFileProblem(t.path());
    if (std::string(c.words).empty()) {
      EXPECT_EQ(problem, "") << c.content;
    } else {
      EXPECT_NE(problem.find(file.string()), std::string::npos) << problem;
      EXPECT_NE(problem.find(c.words), std::string::npos) << problem;
    }
  }
  // With the file gone there is nothing set and no problem. A folder in its place is reported as
  // not a regular file.
  fs::remove(file);
  EXPECT_EQ(navrelo::divination::ServicesFileProblem(t.path()), "");  // absent: nothing set
  fs::create_directory(file);
  EXPECT_NE(navrelo::divination::ServicesFileProblem(t.path()).find("不是普通文件"), std::string::npos);
}
