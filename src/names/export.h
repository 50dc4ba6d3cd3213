#pragma once
// Export of a name list as a padded text table or a CSV file: GBK bytes, no byte-order mark,
// CR LF line ends. Both copy the cells as the list shows them, in the list's row order.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_write.h"

namespace navrelo::names {

using ListRow = std::vector<std::string>;  // UTF-8 cells, left to right

// The eight headers of the name lists: 序号 名字 汉字拼音 汉字五行 汉字笔画 康熙笔画 五格 评分.
const std::vector<std::string>& NameListHeaders();

// Width of GBK bytes as the text export counts it: a double-byte character counts 1, an ASCII
// character 1, a CR LF pair 1.
size_t MeasuredWidth(std::string_view gbk);

// Header cells padded to 16 (columns 1-4 and 6) or 8, data cells to 16.
std::string TextExport(const std::vector<std::string>& headers, const std::vector<ListRow>& rows);
// Fixed twelve-field header; "-" of the two stroke cells becomes "―" (A8 44); no quoting.
std::string CsvExport(const std::vector<ListRow>& rows);

// Replaces the file whole or not at all; a failure keeps the old file and says why.
app::WriteOutcome WriteBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace navrelo::names
