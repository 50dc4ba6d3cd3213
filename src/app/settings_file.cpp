// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_file.h"

#include <sstream>

#include "app/file_write.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace navrelo::app {

namespace {

// True when decoding and re-encoding gives back the same bytes; this round trip is the test for
// well-formed UTF-8 that decides whether the GBK fallback below is needed.
bool validUtf8(const std::string& s) { return text::encode(text::decode(s)) == s; }

// Settings files are a few hundred bytes; anything this large is not one of ours.
constexpr std::uintmax_t kMaxSettingsBytes = 1 << 20;

}  // namespace

std::string settingsFileProblem(const std::filesystem::path& file, const std::string& section,
                                const std::set<std::string>& knownKeys, const ValueCheck& checkValue) {
  namespace fs = std::filesystem;
  const std::string named = "设置文件 " + file.string() + " ";
  std::error_code ec;
  // A missing path also sets ec, so not_found is tested before ec: a file that is not there is no
  // problem (nothing set), while any other status error is reported with its cause.
  const auto st = fs::status(file, ec);
  if (st.type() == fs::file_type::not_found) return {};
  if (ec) return named + "无法读取：" + causeOf(ec.value());
  if (st.type() != fs::file_type::regular) return named + "不是普通文件，无法使用";
  // The size is checked before reading so that a large file is never loaded into memory.
  if (fs::file_size(file, ec) > kMaxSettingsBytes) return named + "过大，不是设置文件";
  const auto bytes = readWholeFile(file);
  if (!bytes) return named + "无法读取";
  std::string content = *bytes;
  // Text settings never hold a NUL byte, so one means the file is binary or damaged.
  if (content.find('\0') != std::string::npos) return named + "已损坏：含有二进制内容";
  // A UTF-8 byte-order mark would otherwise stick to the first key or section name.
  if (content.rfind("\xEF\xBB\xBF", 0) == 0) content.erase(0, 3);
  // Content that is not valid UTF-8 is read as GBK and converted, so older files still parse.
  if (!validUtf8(content)) content = text::gbkToUtf8(content);
  std::istringstream lines(content);
  std::string line, current;
  int number = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines are counted too, so the number in a message is the line an editor
    // shows.
    ++number;
    line = text::trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    const std::string at = "已损坏：第 " + std::to_string(number) + " 行";
    if (line.front() == '[') {
      if (line.back() != ']') return named + at + "的节名缺少“]”";
      // The name between the brackets, untrimmed: "[a]" gives "a", and "[ a ]" gives " a ", which
      // matches no section.
      current = line.substr(1, line.size() - 2);
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos || eq == 0) return named + at + "不是“键=值”";
    const std::string key = text::trim(line.substr(0, eq));
    // Keys are only checked inside `section`; an empty knownKeys turns the check off, and keys of
    // other sections always pass.
    if (!knownKeys.empty() && current == section && !knownKeys.count(key))
      return named + at + "的键“" + key + "”不是 [" + section + "] 的设置";
    if (checkValue && current == section) {
      const std::string value = text::trim(line.substr(eq + 1));
      // An empty value means "not set" and is not passed to checkValue.
      if (!value.empty())
        if (const std::string fault = checkValue(key, value); !fault.empty())
          return named + at + "的“" + value + "”无法使用：" + fault;
    }
  }
  return {};
}

}  // namespace navrelo::app
