// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Name-list logic shared by the list windows: streaming a surname's stored rows best score
// first, the score sort of the celebrity and high-score lists, the attributes list, deleting
// a surname's names, and the text of the celebrity list's "复制名字".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "domain/result.h"
#include "names/export.h"
#include "names/filters.h"

namespace navrelo::names {

// Reads 生成名字 row by row (no full result in memory): the super filter's selection
// (评分 > minScore, the surname, optionally 模式 like '%mode%') or all rows of a surname.
// Both are ordered by 评分 descending, ties in insertion order. A cursor of the database layer:
// a failed read throws db::DbError, which its caller reports.
class NameRowReader {
 public:
  static NameRowReader AboveScore(db::Database& d, int minScore, std::string_view surname,
                                  std::optional<std::string_view> modeContains);
  static NameRowReader OfSurname(db::Database& d, std::string_view surname);
  static NameRowReader OfSurnameAndMode(db::Database& d, std::string_view surname, std::string_view mode);
  bool next(db::NameRecord& r);
  RowSource source();

 private:
  explicit NameRowReader(db::Statement st) : st_(std::move(st)) {}
  db::Statement st_;
};

// The minimum-score box text ("0", "50", "60") as a number; anything else reads as 0.
int MinScoreOf(std::string_view text);

// How a filter reads the rows: in score order through the index (rows arrive as they pass), or
// the whole table in its own order with the passing rows then handed out best first (much
// faster when the surname holds most of the table). Both give the same rows in the same order.
enum class ScanPlan { Auto, ScoreOrder, TableOrder };

// The functions below that read or write the database return their failure as a value
// (db::failureOf: a damaged page is Cause::Damaged, a busy file Cause::Busy): a failed read is
// never "no names", a failed delete never "done". Rows already handed to a sink before a failure
// are not the answer; the caller shows the failure instead.

// Runs a filter over the database with the selection of its window; the number of rows listed.
Result<int> RunSuperFilter(db::Database& d, std::string_view surname, const SuperFilter& f, const CancelToken& cancel,
                           const FilterRowSink& sink, ScanPlan plan = ScanPlan::Auto);
Result<int> RunNumerologyFilter(db::Database& d, std::string_view surname, const NumerologyFilter& f,
                                const CancelToken& cancel, const FilterRowSink& sink,
                                const FilterProgress& progress = {}, ScanPlan plan = ScanPlan::Auto);

// Rows of the eight-column layout: the score sort of page 9 ("明星") or page 5 ("高分").
Result<std::vector<ListRow>> ScoreSortedList(db::Database& d, std::string_view surname, std::string_view mode);
// NameAttributesWindow: every stored name of the surname, best first; stops when cancelled.
Result<std::vector<ListRow>> AttributesList(db::Database& d, std::string_view surname,
                                            const CancelToken& cancel = {});
// Export of every stored name of a surname, best first, in the list layout (what the command
// line's export writes): read, encoded and written row by row through the whole-file writer,
// so memory stays flat whatever the table holds and a failure leaves no file behind.
enum class ExportFormat { Text, Csv };
// The number of rows written, or the failure: of the database (with its cause), of the write
// (in words, naming the file), or "导出已取消" when `cancel` stopped it.
// `progress` gets the number of rows written so far, now and then.
Result<long> ExportStoredNames(db::Database& d, std::string_view surname, ExportFormat format,
                               const std::filesystem::path& file, const CancelToken& cancel = {},
                               const std::function<void(long rows)>& progress = {},
                               ExportEncoding encoding = ExportEncoding::Gbk);

// "删除已生成名字": removes the surname's generated names; returns how many went.
Result<int> DeleteGeneratedNames(db::Database& d, std::string_view surname);

// "复制名字": for each row, "  " + each cell except columns 0 and 2, then CR LF.
std::string CelebrityCopyText(const std::vector<ListRow>& rows);

// The confirmation texts of the delete buttons.
std::string DeleteNamesQuestion(std::string_view surname);

}  // namespace navrelo::names
