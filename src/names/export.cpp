#include "names/export.h"


#include "text/gbk.h"
#include "text/utf8.h"

namespace navrelo::names {

const std::vector<std::string>& NameListHeaders() {
  static const std::vector<std::string> h = {"序号", "名字", "汉字拼音", "汉字五行", "汉字笔画", "康熙笔画", "五格", "评分"};
  return h;
}

size_t MeasuredWidth(std::string_view gbk) {
  size_t width = 0;
  bool second = false;
  for (unsigned char b : gbk) {
    bool special = b >= 0x80 || b == '\r' || b == '\n';
    if (!special || second) ++width;
    if (special) second = !second;
  }
  return width;
}

namespace {

void appendPadded(std::string& out, const std::string& cell, size_t width) {
  out += text::utf8ToGbk(cell);
  size_t m = MeasuredWidth(text::utf8ToGbk(text::removeSpaces(cell)));
  if (m < width) out.append(width - m, ' ');
}

}  // namespace

std::string TextExport(const std::vector<std::string>& headers, const std::vector<ListRow>& rows) {
  std::string out;
  for (size_t k = 1; k <= headers.size(); ++k) {
    size_t w = (k <= 4 || k == 6) ? 16 : 8;
    appendPadded(out, headers[k - 1], w);
  }
  out += "\r\n";
  for (const auto& row : rows) {
    for (const auto& cell : row) appendPadded(out, cell, 16);
    out += "\r\n";
  }
  return out;
}

std::string CsvExport(const std::vector<ListRow>& rows) {
  std::string out = text::utf8ToGbk("序号,名字,汉字拼音,汉字五行,汉字笔画,康熙笔画,天格,人格,地格,外格,总格,评分");
  out += "\r\n";
  const std::string dash = "\xA8\x44";  // ―
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += ',';
      std::string cell = text::utf8ToGbk(row[i]);
      if (i == 4 || i == 5) {
        std::string swapped;
        for (char c : cell) {
          if (c == '-') swapped += dash;
          else swapped += c;
        }
        cell = std::move(swapped);
      }
      out += cell;
    }
    out += "\r\n";
  }
  return out;
}

app::WriteOutcome WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  return app::writeWholeFile(file, bytes);
}

}  // namespace navrelo::names
