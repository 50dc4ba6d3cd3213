// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/name_list_model.h"

#include <algorithm>
#include <cstring>

#include "text/utf8.h"
#include "ui/quality_column.h"

namespace navrelo::ui {

namespace {

constexpr unsigned char kImplicitOrdinal = 0x80;  // head bit: the ordinal is the row's place
constexpr unsigned char kSurnameMask = 0x7f;       // head bits: the surname's character count

void putLength(std::string& out, std::size_t n) {
  while (n >= 0x80) {
    out.push_back(static_cast<char>((n & 0x7f) | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<char>(n));
}

std::size_t takeLength(const char*& p) {
  std::size_t n = 0;
  for (int shift = 0;; shift += 7) {
    const auto b = static_cast<unsigned char>(*p++);
    n |= static_cast<std::size_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) return n;
  }
}

}  // namespace

// Append-only storage in blocks that never move, so a row's bytes stay where they were put and
// growing the list never copies it (nor needs twice its size while doing so).
class NameListModel::Arena {
 public:
  static constexpr std::size_t kBlock = 256 * 1024;

  std::uint64_t add(std::string_view bytes) {
    if (blocks_.empty() || used_ + bytes.size() > cap_) {
      cap_ = std::max(kBlock, bytes.size());  // a row longer than a block gets one of its own
      blocks_.emplace_back(new char[cap_]);
      total_ += cap_;
      used_ = 0;
    }
    std::memcpy(blocks_.back().get() + used_, bytes.data(), bytes.size());
    const std::uint64_t at = (static_cast<std::uint64_t>(blocks_.size() - 1) << 32) | used_;
    used_ += bytes.size();
    return at;
  }
  const char* at(std::uint64_t loc) const { return blocks_[loc >> 32].get() + (loc & 0xffffffffu); }
  void clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    used_ = cap_ = total_ = 0;
  }
  std::size_t bytes() const { return total_ + blocks_.capacity() * sizeof(blocks_[0]); }

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = 0, cap_ = 0, total_ = 0;
};

NameListModel::NameListModel(QStringList headers, bool quality, QObject* parent, int qualityAt)
    : QAbstractTableModel(parent),
      headers_(std::move(headers)),
      quality_(quality),
      qualityAt_(qualityAt < 0 ? static_cast<int>(headers_.size()) : std::min(qualityAt, static_cast<int>(headers_.size()))),
      ordinal_(headers_.size() > 1 && headers_.first() == QStringLiteral("序号")),
      arena_(std::make_unique<Arena>()) {}

NameListModel::~NameListModel() = default;

int NameListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows(); }

int NameListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : storedColumns() + (quality_ ? 1 : 0);
}

const char* NameListModel::rowBytes(int row) const { return arena_->at(rows_[static_cast<std::size_t>(row)]); }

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
  for (; c < column; ++c) p += takeLength(p);
  const std::size_t n = takeLength(p);
  return {p, n};
}

void NameListModel::cellsOf(int row, std::vector<std::string>& out) const {
  out.resize(static_cast<std::size_t>(storedColumns()));
  if (row < 0 || row >= rows()) return;
  const char* p = rowBytes(row);
  const auto head = static_cast<unsigned char>(*p++);
  int c = 0;
  if (head & kImplicitOrdinal) out[c++] = std::to_string(row + 1);
  for (; c < storedColumns(); ++c) {
    const std::size_t n = takeLength(p);
    out[static_cast<std::size_t>(c)].assign(p, n);
    p += n;
  }
}

QString NameListModel::nameOf(int row, int* surnameLength) const {
  *surnameLength = static_cast<unsigned char>(*rowBytes(row)) & kSurnameMask;
  std::string scratch;
  const std::string_view n = cell(row, nameColumn(), scratch);
  return QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
}

void NameListModel::orderByQuality() {
  const int scoreColumn = static_cast<int>(headers_.indexOf(QStringLiteral("评分")));
  std::string scratch;
  const std::vector<std::size_t> order = quality::GoodFirstOrder(rows_.size(), [&](std::size_t i) {
    const int r = static_cast<int>(i);
    int surname = 0;
    const QString name = nameOf(r, &surname);
    const quality::Verdict verdict = name.isEmpty() ? quality::Verdict::Caution : qualityOf(name, surname);
    double score = 0;
    if (scoreColumn >= 0) {
      const std::string_view c = cell(r, scoreColumn, scratch);
      score = QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size())).toDouble();
    }
    return std::pair(verdict, score);
  });
  std::deque<std::uint64_t> ordered;
  for (std::size_t i : order) ordered.push_back(rows_[i]);
  beginResetModel();
  rows_ = std::move(ordered);
  endResetModel();
}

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

void NameListModel::pack(std::span<const std::string_view> cells, int surnameLength, bool implicitOrdinal) {
  scratch_.clear();
  scratch_.push_back(static_cast<char>(std::clamp(surnameLength, 0, int{kSurnameMask}) |
                                       (implicitOrdinal ? kImplicitOrdinal : 0)));
  for (std::size_t c = implicitOrdinal ? 1 : 0; c < static_cast<std::size_t>(storedColumns()); ++c) {
    const std::string_view s = c < cells.size() ? cells[c] : std::string_view();
    putLength(scratch_, s.size());
    scratch_.append(s);
  }
  rows_.push_back(arena_->add(scratch_));
}

void NameListModel::appendRecords(const std::vector<db::NameRecord>& records, int surnameLength) {
  if (records.empty()) return;
  const int first = rows();
  beginInsertRows({}, first, first + static_cast<int>(records.size()) - 1);
  for (const db::NameRecord& r : records) {
    const int surname = surnameLength >= 0 ? surnameLength : static_cast<int>(text::length(r.surname));
    if (storedColumns() == 1) {
      const std::string_view cells[] = {r.name};
      pack(cells, surname, false);
    } else {
      const std::string score = std::to_string(r.score);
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
    const bool implicit = ordinal_ && !cells.empty() && cells[0] == std::to_string(next);
    pack(cells, surnameLength, implicit);
  }
  endInsertRows();
}

void NameListModel::clear() {
  beginResetModel();
  rows_.clear();
  rows_.shrink_to_fit();
  arena_->clear();
  endResetModel();
}

std::size_t NameListModel::memoryBytes() const { return arena_->bytes() + rows_.size() * sizeof(std::uint64_t); }

}  // namespace navrelo::ui
