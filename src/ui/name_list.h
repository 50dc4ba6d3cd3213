#pragma once
// The report-style name lists shared by every window: eight columns 序号 … 评分 and the
// name's 品质 (judged when shown, see quality_column.h), or the classic list's single name
// column without headers.
#include <QStringList>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "db/name_record.h"

namespace navrelo::ui {

// Headers of the eight-column lists; the high-score list heads column 6 "五格_天人地外总".
QStringList nameListHeaders(bool highScoreHeader = false);
// An eight-column list named `objectName`, with 品质 after 评分.
QTreeWidget* makeNameList(QWidget* parent, const QString& objectName, bool highScoreHeader = false);
// The classic list: full names only, no header.
QTreeWidget* makeClassicList(QWidget* parent, const QString& objectName);

// Column that holds the full name: 0 on the single-column classic list, else 1.
int nameColumn(const QTreeWidget* list);
// Appends rows (ordinal = rows before it + 1). With `scroll` the last new row is scrolled
// into view. On the classic list only the name is shown.
void appendNameRows(QTreeWidget* list, const std::vector<db::NameRecord>& rows, bool scroll = true);
void appendNameRow(QTreeWidget* list, const db::NameRecord& row, bool scroll = true);
// Text of the name column of the selected row; empty when no row is selected.
QString selectedName(const QTreeWidget* list);
// Every cell of every row but 品质, in list order (what the exports write).
std::vector<std::vector<std::string>> listCells(const QTreeWidget* list);
// Header texts as shown, 品质 left out.
std::vector<std::string> listHeaders(const QTreeWidget* list);
// Export of a list through the save dialog 通用对话框1 ("导出资料"), text or spreadsheet (GBK).
// "导出成功　　" after a complete write; a failed write is reported and leaves no partial file.
void exportNameList(QWidget* parent, const QTreeWidget* list, bool csv);

}  // namespace navrelo::ui
