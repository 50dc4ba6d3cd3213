// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/name_list_model.h"

#include <algorithm>
#include <cstring>

#include "text/packed_rows.h"
#include "text/utf8.h"
#include "ui/quality_column.h"

namespace navrelo::ui {

namespace {

// Both constants share the head byte that pack writes before a row's cells. Only seven bits hold
// the surname count, so pack clamps it to 0..127.
constexpr unsigned char kImplicitOrdinal = 0x80;  // head bit: the ordinal is the row's place
constexpr unsigned char kSurnameMask = 0x7f;       // head bits: the surname's character count
// The rows lie in blocks of this size (text::PackedRows): a row stays where it was put.
constexpr std::size_t kBlockBytes = 256 * 1024;

}  // namespace

// A negative qualityAt_ places 品质 after every stored column, and a larger one is clamped to the
// header count. With nine headers and qualityAt 8, shown column 8 is 品质 and shown column 9 is
// stored column 8. The ordinal is left unstored only when the list has more than one column and
// the first is headed "序号".
NameListModel::NameListModel(QStringList headers, bool quality, QObject* parent, int qualityAt)
    : QAbstractTableModel(parent),
      headers_(std::move(headers)),
      quality_(quality),
      qualityAt_(qualityAt < 0 ? static_cast<int>(headers_.size()) : std::min(qualityAt, static_cast<int>(headers_.size()))),
      ordinal_(headers_.size() > 1 && headers_.first() == QStringLiteral("序号")),
      arena_(std::make_unique<text::PackedRows>(kBlockBytes)) {}

NameListModel::~NameListModel() = default;

int NameListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows(); }

int NameListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : storedColumns() + (quality_ ? 1 : 0);
}

const char* NameListModel::rowBytes(int row) const { return rows_[static_cast<std::size_t>(row)]; }

// Cells are varint-length-prefixed runs, so reaching a column means skipping every earlier cell. A
// row with an implicit ordinal has no stored cell 0, so the walk starts at 1; column 3 skips cells
// 1 and 2. The returned view points into the arena or into `scratch`, and an out-of-range row or
// column gives an empty view.
std::string_view NameListModel::cell(int row, int column, std::string& scratch) const {
  if (row < 0 || row >= rows() || column < 0 || column >= storedColumns()) return {};
  const char* p = rowBytes(row);
  const auto head = static_cast<unsigned char>(*p++);
  int c = 0;
  if (head & kImplicitOrdinal) {
    if (column == 0) {
      scratch = std::to_string(row + 1);
      return scratch;
    }
    c = 1;
  }
  for (; c < column; ++c) text::takeText(p);
  return text::takeText(p);
}

// `out` is sized to the stored column count before the row is checked. Each cell is copied, so the
// strings outlive a later clear().
void NameListModel::cellsOf(int row, std::vector<std::string>& out) const {
  out.resize(static_cast<std::size_t>(storedColumns()));
  if (row < 0 || row >= rows()) return;
  const char* p = rowBytes(row);
  const auto head = static_cast<unsigned char>(*p++);
  int c = 0;
  if (head & kImplicitOrdinal) out[c++] = std::to_string(row + 1);
  for (; c < storedColumns(); ++c) out[static_cast<std::size_t>(c)] = text::takeText(p);
}

// The surname count comes from the head byte's low bits, where 0 means it is recognised from the
// name. The row is not range-checked here, so callers check it first.
QString NameListModel::nameOf(int row, int* surnameLength) const {
  *surnameLength = static_cast<unsigned char>(*rowBytes(row)) & kSurnameMask;
  std::string scratch;
  const std::string_view n = cell(row, nameColumn(), scratch);
  return QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
}

// With no "评分" header, scoreColumn is -1 and every score is 0, so only the verdict orders the
// rows. Only the row pointers move; the arena bytes stay put, so an implicit ordinal reads the
// row's new place. A reset is used because any row may move.
void NameListModel::orderByQuality() {
  const int scoreColumn = static_cast<int>(headers_.indexOf(QStringLiteral("评分")));
  std::string scratch;
  const std::vector<std::size_t> order = quality::GoodFirstOrder(rows_.size(), [&](std::size_t i) {
    const int r = static_cast<int>(i);
    int surname = 0;
    const QString name = nameOf(r, &surname);
    // An empty name cannot be judged, so it is ranked as 慎用.
    const quality::Verdict verdict = name.isEmpty() ? quality::Verdict::Caution : qualityOf(name, surname);
    double score = 0;
    if (scoreColumn >= 0) {
      const std::string_view c = cell(r, scoreColumn, scratch);
      score = QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size())).toDouble();
    }
    return std::pair(verdict, score);
  });
  std::deque<const char*> ordered;
  for (std::size_t i : order) ordered.push_back(rows_[i]);
  beginResetModel();
  rows_ = std::move(ordered);
  endResetModel();
}

// The 品质 cell is judged again on every call, and an empty name gives an empty cell. That case is
// handled first because storedColumnOf returns -1 for it.
QString NameListModel::text(int row, int column) const {
  if (row < 0 || row >= rows()) return {};
  if (column == qualityColumn()) {
    int surname = 0;
    const QString name = nameOf(row, &surname);
    return name.isEmpty() ? QString() : qualityVerdictOf(name, surname);
  }
  std::string scratch;
  const std::string_view c = cell(row, storedColumnOf(column), scratch);
  return QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size()));
}

// Columns after 品质 show their own text as the tooltip, and the 品质 cell shows only the reasons. On
// a list without 品质, the name cell shows header, verdict and reasons on two lines. Every other
// cell has none.
QString NameListModel::toolTip(int row, int column) const {
  if (row < 0 || row >= rows()) return {};
  const bool qualityCell = column == qualityColumn();
  if (quality_ && column > qualityAt_) return text(row, column);
  // A list without the column tells the verdict in the name's tooltip.
  const bool nameTip = !quality_ && column == nameColumn();
  if (!qualityCell && !nameTip) return {};
  int surname = 0;
  const QString name = nameOf(row, &surname);
  if (name.isEmpty()) return {};
  const QualityCell cell = qualityCellOf(name, surname);
  return nameTip ? qualityHeader() + QStringLiteral("：") + cell.verdict + QLatin1Char('\n') + cell.reasons
                 : cell.reasons;
}

QVariant NameListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return text(index.row(), index.column());
  if (role == Qt::ToolTipRole) {
    QString tip = toolTip(index.row(), index.column());
    // An empty tip falls through to an invalid QVariant, so the view shows no tooltip.
    if (!tip.isEmpty()) return tip;
  }
  return {};
}

QVariant NameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const bool q = section == qualityColumn();
  if (role == Qt::DisplayRole) return q ? qualityHeader() : headers_[storedColumnOf(section)];
  if (role == Qt::ToolTipRole && q)
    return QStringLiteral("名字品质：好 / 可 / 慎用（字是否常用、读音是否顺口、有无不好的谐音）");
  return {};
}

// The row is built in the reusable scratch_ and then copied into the arena. Missing cells are
// padded with empty ones and extra cells are ignored. Under an implicit ordinal, cells[0] is
// skipped. The arena keeps rows where they were put, so the stored pointer stays valid until
// clear().
void NameListModel::pack(std::span<const std::string_view> cells, int surnameLength, bool implicitOrdinal) {
  scratch_.clear();
  scratch_.push_back(static_cast<char>(std::clamp(surnameLength, 0, int{kSurnameMask}) |
                                       (implicitOrdinal ? kImplicitOrdinal : 0)));
  for (std::size_t c = implicitOrdinal ? 1 : 0; c < static_cast<std::size_t>(storedColumns()); ++c) {
    const std::string_view s = c < cells.size() ? cells[c] : std::string_view();
    text::appendVarint(scratch_, s.size());
    scratch_.append(s);
  }
  rows_.push_back(arena_->add(scratch_));
}

void NameListModel::appendRecords(const std::vector<db::NameRecord>& records, int surnameLength) {
  if (records.empty()) return;
  const int first = rows();
  // With 10 rows present and 3 records, rows 10..12 are announced.
  beginInsertRows({}, first, first + static_cast<int>(records.size()) - 1);
  for (const db::NameRecord& r : records) {
    const int surname = surnameLength >= 0 ? surnameLength : static_cast<int>(text::length(r.surname));
    if (storedColumns() == 1) {
      const std::string_view cells[] = {r.name};
      pack(cells, surname, false);
    } else {
      const std::string score = std::to_string(r.score);
      // Slot 0 is the ordinal. It is stored empty when the first header is not "序号", and is
      // otherwise left implicit.
      const std::string_view cells[] = {{}, r.name, r.pinyin, r.elements, r.strokes, r.kangxi, r.grids, score};
      pack(cells, surname, ordinal_);
    }
  }
  endInsertRows();
}

void NameListModel::appendTexts(const std::vector<QStringList>& rows, int surnameLength) {
  if (rows.empty()) return;
  const int first = this->rows();
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  std::vector<QByteArray> utf8;
  std::vector<std::string_view> cells;
  int next = first;
  for (const QStringList& r : rows) {
    ++next;
    utf8.clear();
    cells.clear();
    for (const QString& s : r) utf8.push_back(s.toUtf8());
    for (const QByteArray& b : utf8) cells.emplace_back(b.constData(), static_cast<std::size_t>(b.size()));
    // The ordinal is dropped only if it equals the row's 1-based place in decimal. With 5 rows
    // already present, a first new row "6" is implicit, while "06" or a wrong number is stored as
    // written. The utf8 buffers keep the views alive until pack copies them.
    const bool implicit = ordinal_ && !cells.empty() && cells[0] == std::to_string(next);
    pack(cells, surnameLength, implicit);
  }
  endInsertRows();
}

void NameListModel::clear() {
  beginResetModel();
  rows_.clear();
  // shrink_to_fit returns the deque's memory, not just its size.
  rows_.shrink_to_fit();
  arena_->clear();
  endResetModel();
}

// Deque bookkeeping beyond one pointer per row is not counted.
std::size_t NameListModel::memoryBytes() const { return arena_->bytes() + rows_.size() * sizeof(const char*); }

}  // namespace navrelo::ui
