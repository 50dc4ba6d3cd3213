// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Export of a name list as a padded text table or a CSV file: GBK bytes, no byte-order mark,
// CR LF line ends. Both copy the cells as the list shows them, in the list's row order. An
// export written with ExportWriter may instead be UTF-8 with a byte-order mark, which
// spreadsheets open without asking for the character set.
#include <filesystem>
#include <span>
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
// The twelve fields, then `trailing` (the headers of a list's cells after 评分, such as 出处).

// The same bytes piece by piece, for exports written row by row.
std::string TextExportHeader(const std::vector<std::string>& headers);
void AppendTextExportRow(std::string& gbk, const ListRow& row);
std::string CsvExportHeader(std::span<const std::string> trailing = {});
void AppendCsvExportRow(std::string& gbk, const ListRow& row);
// One CSV row as UTF-8 (CR LF included, the stroke cells' "-" already "―"): many such rows
// encoded at once with text::utf8ToGbk give the bytes of AppendCsvExportRow, since every
// separator is ASCII and "―" is A8 44 in GBK.
void AppendCsvRowUtf8(std::string& utf8, std::span<const std::string_view> cells);

// An export written piece by piece: rows are encoded as they are added and written in batches
// through the whole-file writer, so a long list is never held a second time. Dropped before
// finish(), it leaves no file (the old one stays).
enum class ExportEncoding { Gbk, Utf8WithBom };

class ExportWriter {
 public:
  enum class Format { Text, Csv };
  // `headers` heads the text format; the CSV header is fixed but for headers after the eight
  // of NameListHeaders. In UTF-8 the text table keeps the padding the GBK widths give.
  ExportWriter(const std::filesystem::path& file, Format format, const std::vector<std::string>& headers,
               ExportEncoding encoding = ExportEncoding::Gbk);
  void add(const ListRow& row);
  // CSV only: a row given as its eight cells' texts (no list row built).
  void addCsvCells(std::span<const std::string_view> cells);
  long rows() const { return rows_; }
  // Writes what is pending and puts the file in place.
  app::WriteOutcome finish();

 private:
  void flushIfFull();
  void flush();
  app::WholeFileWriter out_;
  Format format_;
  ExportEncoding encoding_;
  std::string pending_;  // CSV: UTF-8 rows awaiting their encoding; text: GBK rows
  long rows_ = 0;
};

// Replaces the file whole or not at all; a failure keeps the old file and says why.
app::WriteOutcome WriteBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace navrelo::names
