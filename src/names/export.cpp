// SPDX-License-Identifier: GPL-3.0-or-later
#include "names/export.h"


#include "text/gbk.h"
#include "text/utf8.h"

namespace navrelo::names {

const std::vector<std::string>& NameListHeaders() {
  static const std::vector<std::string> h = {"序号", "名字", "汉字拼音", "汉字五行", "汉字笔画", "康熙笔画", "五格", "评分"};
  return h;
}

// Each byte of 0x80 or above, and each CR or LF, flips the `second` flag. Such a byte counts only
// when it closes a pair; plain ASCII always counts. Example: the GBK bytes of 张 followed by "a"
// give 0 + 1 + 1 = 2, and CR LF gives 0 + 1 = 1.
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

// The cell is written with its spaces, but its width is measured without them. So "张 三" at width
// 16 is written as 5 GBK bytes and gets 14 spaces of padding. A cell already at or beyond the
// width gets no padding and is not cut.
void appendPadded(std::string& out, const std::string& cell, size_t width) {
  out += text::utf8ToGbk(cell);
  size_t m = MeasuredWidth(text::utf8ToGbk(text::removeSpaces(cell)));
  if (m < width) out.append(width - m, ' ');
}

}  // namespace

std::string TextExportHeader(const std::vector<std::string>& headers) {
  std::string out;
  for (size_t k = 1; k <= headers.size(); ++k) {
    // With the eight standard headers the widths are 16, 16, 16, 16, 8, 16, 8, 8. Any header past
    // the eighth gets 8.
    size_t w = (k <= 4 || k == 6) ? 16 : 8;
    appendPadded(out, headers[k - 1], w);
  }
  out += "\r\n";
  return out;
}

void AppendTextExportRow(std::string& out, const ListRow& row) {
  // Every data cell is padded to 16 whatever its column, so data columns need not line up with the
  // header's 8-wide ones.
  for (const auto& cell : row) appendPadded(out, cell, 16);
  out += "\r\n";
}

std::string TextExport(const std::vector<std::string>& headers, const std::vector<ListRow>& rows) {
  std::string out = TextExportHeader(headers);
  for (const auto& row : rows) AppendTextExportRow(out, row);
  return out;
}

std::string CsvExportHeader(std::span<const std::string> trailing) {
  std::string h = "序号,名字,汉字拼音,汉字五行,汉字笔画,康熙笔画,天格,人格,地格,外格,总格,评分";
  for (const std::string& t : trailing) h += "," + t;
  // The fixed fields and any trailing headers are joined in UTF-8 and converted to GBK in one
  // step.
  return text::utf8ToGbk(h) + "\r\n";
}

void AppendCsvRowUtf8(std::string& out, std::span<const std::string_view> cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    // Indices 4 and 5 are the fifth and sixth cells, the two stroke columns. Replacing byte by
    // byte is sound because '-' never occurs inside a multibyte UTF-8 sequence.
    if (i == 4 || i == 5) {
      // The stroke cells' "-" is written as "―" (A8 44 in GBK).
      for (char c : cells[i]) {
        if (c == '-') out += "\u2015";
        else out += c;
      }
    } else {
      out += cells[i];
    }
  }
  out += "\r\n";
}

void AppendCsvExportRow(std::string& gbk, const ListRow& row) {
  // The row is built as UTF-8 first and converted once, which gives the same bytes as converting
  // the fields one by one.
  std::vector<std::string_view> cells(row.begin(), row.end());
  std::string utf8;
  AppendCsvRowUtf8(utf8, cells);
  gbk += text::utf8ToGbk(utf8);
}

std::string CsvExport(const std::vector<ListRow>& rows) {
  std::string out = CsvExportHeader();
  for (const auto& row : rows) AppendCsvExportRow(out, row);
  return out;
}

ExportWriter::ExportWriter(const std::filesystem::path& file, Format format, const std::vector<std::string>& headers,
                           ExportEncoding encoding)
    : out_(file), format_(format), encoding_(encoding) {
  const size_t standard = NameListHeaders().size();
  // Headers beyond the standard eight become trailing CSV fields. The text format pads all of the
  // headers.
  const std::span<const std::string> trailing =
      headers.size() > standard ? std::span<const std::string>(headers).subspan(standard) : std::span<const std::string>();
  const std::string header = format == Format::Csv ? CsvExportHeader(trailing) : TextExportHeader(headers);
  // The header is always built in GBK. For UTF-8 output it is converted back and written after the
  // byte-order mark.
  if (encoding_ == ExportEncoding::Gbk) out_.write(header);
  else out_.write("\xEF\xBB\xBF" + text::gbkToUtf8(header));
}

void ExportWriter::add(const ListRow& row) {
  if (format_ == Format::Csv) {
    std::vector<std::string_view> cells(row.begin(), row.end());
    AppendCsvRowUtf8(pending_, cells);
  } else {
    AppendTextExportRow(pending_, row);
  }
  ++rows_;
  flushIfFull();
}

void ExportWriter::addCsvCells(std::span<const std::string_view> cells) {
  AppendCsvRowUtf8(pending_, cells);
  ++rows_;
  flushIfFull();
}

void ExportWriter::flushIfFull() {
  // Rows are encoded and written in batches of about this many bytes.
  constexpr size_t kBatch = 256 * 1024;
  if (pending_.size() >= kBatch) flush();
}

// Text rows are already GBK here, because AppendTextExportRow converts each cell; CSV rows are
// converted only now.
void ExportWriter::flush() {
  // CSV rows wait as UTF-8, text rows as GBK (their padding is measured in GBK).
  const bool utf8 = encoding_ == ExportEncoding::Utf8WithBom;
  if (format_ == Format::Csv) out_.write(utf8 ? pending_ : text::utf8ToGbk(pending_));
  else out_.write(utf8 ? text::gbkToUtf8(pending_) : pending_);
  pending_.clear();
}

// Rows still pending below the batch size are written before the file is committed.
app::WriteOutcome ExportWriter::finish() {
  flush();
  return out_.commit();
}

app::WriteOutcome WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  return app::writeWholeFile(file, bytes);
}

}  // namespace navrelo::names
