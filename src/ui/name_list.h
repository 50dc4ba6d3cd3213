// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report-style name lists shared by every window: eight columns 序号 … 评分 and the
// name's 品质 (judged when shown, see quality_column.h), or the classic list's single name
// column without headers. The rows live in a NameListModel (compact; texts built when shown).
#include <QElapsedTimer>
#include <QStringList>
#include <QTreeView>
#include <functional>
#include <string>
#include <vector>

#include "db/name_record.h"
#include "ui/name_list_model.h"

class QTimer;

namespace navrelo::ui {

// A name list: a view over its own NameListModel, one row per name, rows of equal height.
// Rows appended in a stream are laid out together, a few times a second (see rowsInserted).
class NameList : public QTreeView {
  Q_OBJECT
 public:
  // `headers`: the stored columns (one: the classic list, without a header); with `quality` the
  // 品质 column follows them, or the first `qualityAt` of them (see NameListModel).
  NameList(QWidget* parent, const QString& objectName, const QStringList& headers, bool quality, int qualityAt = -1);

  NameListModel* rows() const { return model_; }
  int rowCount() const { return model_->rows(); }
  int columnCount() const { return model_->columnCount(); }
  // A cell as shown (品质 judged) and its tooltip; a header's text.
  QString text(int row, int column) const { return model_->text(row, column); }
  QString toolTip(int row, int column) const { return model_->toolTip(row, column); }
  QString headerText(int column) const;

  // Appends in one insertion; with `scroll` the last new row is scrolled into view. Text rows
  // give every stored cell; their surname (empty: recognised from each name) is what 品质 reads.
  void appendRecords(const std::vector<db::NameRecord>& rows, bool scroll);
  void appendTexts(const std::vector<QStringList>& rows, const QString& surname = {}, bool scroll = false);
  void clear() { model_->clear(); }
  // Good names first, shown from the top: a scroll to the last row still waiting for the
  // streamed rows' layout is dropped.
  void orderByQuality() {
    scrollPending_ = false;
    model_->orderByQuality();
    scrollToTop();
  }

  // The selected row (the current one when it is selected), or -1.
  int selectedRow() const;
  // Makes `row` the current and selected row; -1 clears the selection.
  void selectRow(int row);
  // Lays out the rows still waiting for it now (before measuring them).
  void layOutNow();

 protected:
  void rowsInserted(const QModelIndex& parent, int start, int end) override;

 private:
  void layOutNewRows();
  void scrollToLast();

  NameListModel* model_;
  QTimer* layoutTimer_;
  QElapsedTimer lastLayout_;
  bool scrollPending_ = false;
};

// Headers of the eight-column lists; the high-score list heads column 6 "五格_天人地外总".
QStringList nameListHeaders(bool highScoreHeader = false);
// Columns as wide as their usual content (or header), so that a whole row fits a list of the
// window's designed width.
void sizeNameColumns(NameList* list);
// Columns as wide as the rows they hold now (for short lists, such as a combination run's).
void fitNameColumnsToRows(NameList* list);
// An eight-column list named `objectName`, with 品质 after 评分.
NameList* makeNameList(QWidget* parent, const QString& objectName, bool highScoreHeader = false);
// The classic list: full names only, no header.
NameList* makeClassicList(QWidget* parent, const QString& objectName);

// Column that holds the full name: 0 on the single-column classic list, else 1.
int nameColumn(const NameList* list);
// Appends rows (ordinal = rows before it + 1). With `scroll` the last new row is scrolled
// into view. On the classic list only the name is shown.
void appendNameRows(NameList* list, const std::vector<db::NameRecord>& rows, bool scroll = true);
void appendNameRow(NameList* list, const db::NameRecord& row, bool scroll = true);
// Text of the name column of the selected row; empty when no row is selected.
QString selectedName(const NameList* list);
// Every cell of every row but 品质, in list order.
std::vector<std::vector<std::string>> listCells(const NameList* list);
// Header texts as shown, 品质 left out.
std::vector<std::string> listHeaders(const NameList* list);
// How an export asks for its file (filter "*.csv", suffix "csv"; empty: cancelled) and tells its
// outcome: the message service of a page, or the env of a list window.
struct ExportDialogs {
  std::function<QString(const QString& filter, const QString& suffix)> askFile;
  std::function<void(const QString& text, const QString& title, bool failed)> tell;
};
// The one export of a list, text or spreadsheet (GBK), written slice by slice: "导出成功　　"
// (特别提示) after a complete write; a failed write says "导出失败：" and why (导出资料) and leaves
// no partial file.
void exportNameList(NameList* list, bool csv, const ExportDialogs& dialogs);
// The same through the save dialog 通用对话框1 ("导出资料") and the message service.
void exportNameList(QWidget* parent, const NameList* list, bool csv);

}  // namespace navrelo::ui
