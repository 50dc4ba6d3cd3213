// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of a name list, held compactly: each row is one run of bytes in an append-only arena
// (text::PackedRows: a head byte, then each stored cell as its UTF-8 length and bytes; the
// ordinal, when it is the row's place in the list, is not stored at all) plus an 8-byte pointer. A typical row of
// the eight-column lists costs about 80 bytes, where a list of widget items spent close to a
// kilobyte. Texts become QStrings only when the view asks for a cell; the 品质 column is judged
// from the name at that moment (see quality_column.h) and never stored.
#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/name_record.h"
#include "text/packed_rows.h"

namespace navrelo::ui {

class NameListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // `headers`: the stored columns; with `quality` the 品质 column follows the first
  // `qualityAt` of them (all when negative), the rest after it. A first column headed "序号"
  // holds each row's ordinal; the name is column 1, or 0 on a single-column list.
  NameListModel(QStringList headers, bool quality, QObject* parent = nullptr, int qualityAt = -1);
  ~NameListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  int rows() const { return static_cast<int>(rows_.size()); }
  int storedColumns() const { return static_cast<int>(headers_.size()); }
  int qualityColumn() const { return quality_ ? qualityAt_ : -1; }
  // The stored column a shown column holds (-1: 品质).
  int storedColumnOf(int column) const {
    if (!quality_ || column < qualityAt_) return column;
    return column == qualityAt_ ? -1 : column - 1;
  }
  int nameColumn() const { return storedColumns() == 1 ? 0 : 1; }
  const QStringList& headers() const { return headers_; }

  // A shown cell (品质 judged), or its tooltip ("" for a cell without one; a cell after 品质
  // tells its whole text, which the column usually cuts).
  QString text(int row, int column) const;
  QString toolTip(int row, int column) const;
  // A stored cell's UTF-8 bytes (`column` counts stored columns); an ordinal that is not stored is written into `scratch`.
  std::string_view cell(int row, int column, std::string& scratch) const;
  // Every stored cell of a row as UTF-8 (what the exports write).
  void cellsOf(int row, std::vector<std::string>& out) const;

  // Appends in one insertion. Records take the next ordinals; text rows give every stored cell
  // (an ordinal equal to the row's place costs nothing). `surnameLength` 0: recognised from the
  // name when 品质 is judged; -1 (records): each record's surname.
  void appendRecords(const std::vector<db::NameRecord>& records, int surnameLength = -1);
  void appendTexts(const std::vector<QStringList>& rows, int surnameLength);
  void clear();
  // Good names first: the rows ordered by their 品质 (好, 可, 慎用), then by 评分 from the
  // highest, ties kept in list order. Ordinals that were the rows' places follow the new places.
  void orderByQuality();

  // Bytes the rows occupy (arena blocks and locators).
  std::size_t memoryBytes() const;

 private:
  void pack(std::span<const std::string_view> cells, int surnameLength, bool implicitOrdinal);
  const char* rowBytes(int row) const;
  QString nameOf(int row, int* surnameLength) const;

  QStringList headers_;
  bool quality_;
  int qualityAt_;
  bool ordinal_;
  std::unique_ptr<text::PackedRows> arena_;
  std::deque<const char*> rows_;  // each row's bytes in the arena
  std::string scratch_;
};

}  // namespace navrelo::ui
