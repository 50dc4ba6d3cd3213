// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/name_list.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "names/export.h"
#include "names/favourites.h"
#include "ui/list_export.h"
#include "ui/message_service.h"

namespace navrelo::ui {

QStringList nameListHeaders(bool highScoreHeader) {
  return {QStringLiteral("序号"),     QStringLiteral("名字"),     QStringLiteral("汉字拼音"),
          QStringLiteral("汉字五行"), QStringLiteral("汉字笔画"), QStringLiteral("康熙笔画"),
          highScoreHeader ? QStringLiteral("五格_天人地外总") : QStringLiteral("五格"),
          QStringLiteral("评分")};
}

namespace {

// Keeps a whole row in view: when the list is narrower than its columns, the middle columns
// (readings to grids) give up width, down to their captions, before the name and the score do.
class ColumnFitter : public QObject {
 public:
  ColumnFitter(NameList* list, std::vector<int> natural) : QObject(list), list_(list), natural_(std::move(natural)) {
    setObjectName(kName);
    list->header()->setMinimumSectionSize(24);  // the style's default would stop the squeeze early
    list->viewport()->installEventFilter(this);
  }
  static ColumnFitter* of(NameList* list) {
    return static_cast<ColumnFitter*>(list->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
  }
  static inline const QString kName = QStringLiteral("navrelo_column_fitter");
  static constexpr int kTrailingWidth = 48;  // what addQualityColumn gives the verdict
  void setNatural(int column, int width) {
    if (column >= 0 && column < static_cast<int>(natural_.size())) natural_[column] = width;
  }
  void apply() {
    const int n = std::min(list_->columnCount(), static_cast<int>(natural_.size()));
    // Columns after the sized ones (the 品质 verdict) keep their own width out of the room.
    int room = list_->viewport()->width();
    // (the last section stretches, so its current size says nothing: its caption's hint or the
    // width it was given, whichever is larger).
    for (int c = n; c < list_->columnCount(); ++c) room -= std::max(list_->header()->sectionSizeHint(c), kTrailingWidth);
    int total = 0;
    for (int c = 0; c < n; ++c) total += natural_[c];
    int spare = 0;  // what the middle columns can give
    std::vector<int> floor(n, 0);
    QHeaderView* h = list_->header();
    for (int c = 2; c + 1 < n; ++c) {
      floor[c] = std::min(natural_[c], h->fontMetrics().horizontalAdvance(h->model()->headerData(c, Qt::Horizontal).toString()) + 12);
      spare += natural_[c] - floor[c];
    }
    const int excess = std::max(0, total - room);
    // The readings (column 2) are the longest texts and the ones a parent reads whole: the
    // other middle columns give up their width first, the readings only what is still missing.
    int spareOthers = 0;
    for (int c = 3; c + 1 < n; ++c) spareOthers += natural_[c] - floor[c];
    const double shareOthers = spareOthers > 0 ? std::min(1.0, double(excess) / spareOthers) : 0.0;
    const int fromReadings = n > 3 ? std::min(std::max(0, excess - spareOthers), natural_[2] - floor[2]) : 0;
    // On a very small or scaled screen the captions do not fit either: the middle columns then
    // go below them (their captions elide), down to a sliver, before the row scrolls sideways.
    constexpr int kSliver = 24;
    int below = 0;
    for (int c = 2; c + 1 < n; ++c) below += std::max(0, floor[c] - kSliver);
    const int still = std::max(0, excess - spare);
    const double deeper = below > 0 ? std::min(1.0, double(still) / below) : 0.0;
    for (int c = 0; c < n; ++c) {
      int w = natural_[c];
      if (c >= 2 && c + 1 < n) {
        w -= c == 2 ? fromReadings : static_cast<int>((natural_[c] - floor[c]) * shareOthers + 0.999);
        if (deeper > 0) w -= static_cast<int>(std::max(0, floor[c] - kSliver) * deeper + 0.999);
      }
      if (h->sectionSize(c) != w) list_->setColumnWidth(c, w);
    }
  }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::Resize) apply();
    return QObject::eventFilter(obj, e);
  }

 private:
  NameList* list_;
  std::vector<int> natural_;
};

}  // namespace

void sizeNameColumns(NameList* list) {
  // The widest text a column usually holds: a four-character name, its readings, elements and
  // strokes, the five grids and a score; the header's caption when that is wider.
  // The readings are those of a compound surname and two six-letter syllables, tone marks and all.
  static const char* const kWidest[] = {"5000", "欧阳子涵", "shàng guān zhuāng shuǎng ", "金-金-金-金",
                                        "18-18-18-18", "18-18-18-18", "18,28,38,48,58", "100"};
  const QFontMetrics fm(list->font());
  const int pad = 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 10;
  QHeaderView* h = list->header();
  std::vector<int> natural;
  // Columns after 品质 (a poem line) take what room is left: the last one stretches.
  const int sized = list->rows()->qualityColumn() >= 0 ? list->rows()->qualityColumn() : list->rows()->storedColumns();
  for (int c = 0; c < sized; ++c) {
    int w = h->sectionSizeHint(c);
    if (c < static_cast<int>(std::size(kWidest))) w = std::max(w, fm.horizontalAdvance(QString::fromUtf8(kWidest[c])) + pad);
    natural.push_back(w);
    list->setColumnWidth(c, w);
  }
  delete ColumnFitter::of(list);
  new ColumnFitter(list, std::move(natural));
}

void fitNameColumnsToRows(NameList* list) {
  ColumnFitter* fitter = ColumnFitter::of(list);
  list->layOutNow();  // every row counts, the last ones too
  for (int c = 0; c < list->columnCount(); ++c) {
    list->resizeColumnToContents(c);  // the rows' widest cell or the caption
    const int w = list->header()->sectionSize(c);
    if (fitter) fitter->setNatural(c, w);
    else list->setColumnWidth(c, w);
  }
  if (fitter) fitter->apply();
}

NameList::NameList(QWidget* parent, const QString& objectName, const QStringList& headers, bool quality, int qualityAt)
    : QTreeView(parent), model_(new NameListModel(headers, quality, this, qualityAt)) {
  setObjectName(objectName);
  setModel(model_);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  if (quality) setColumnWidth(model_->qualityColumn(), 48);
  layoutTimer_ = new QTimer(this);
  layoutTimer_->setSingleShot(true);
  connect(layoutTimer_, &QTimer::timeout, this, &NameList::layOutNewRows);
}

// QTreeView lays every row out again after each insertion, so a run appending batch after
// batch to a long list would cost the square of its length and stall the window. New rows are
// laid out together instead, at most once per interval (longer for a longer list, whose layout
// costs more); until then they are in the model (counted, selectable, exported) but not drawn.
void NameList::rowsInserted(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsInserted(parent, start, end);
  if (layoutTimer_->isActive()) return;
  const qint64 interval = std::clamp(model_->rows() / 5000, 50, 400);
  const qint64 wait = lastLayout_.isValid() ? interval - lastLayout_.elapsed() : 0;
  if (wait <= 0) layOutNewRows();
  else layoutTimer_->start(static_cast<int>(wait));
}

void NameList::layOutNewRows() {
  lastLayout_.start();
  scheduleDelayedItemsLayout();
  if (scrollPending_) {
    scrollPending_ = false;
    scrollTo(model_->index(model_->rows() - 1, 0));
  }
}

void NameList::layOutNow() {
  if (layoutTimer_->isActive()) {
    layoutTimer_->stop();
    layOutNewRows();
  }
  executeDelayedItemsLayout();
}

QString NameList::headerText(int column) const {
  return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

void NameList::appendRecords(const std::vector<db::NameRecord>& rows, bool scroll) {
  if (rows.empty()) return;
  model_->appendRecords(rows);
  if (scroll) scrollToLast();
}

void NameList::appendTexts(const std::vector<QStringList>& rows, const QString& surname, bool scroll) {
  if (rows.empty()) return;
  model_->appendTexts(rows, static_cast<int>(surname.toStdU32String().size()));
  if (scroll) scrollToLast();
}

void NameList::scrollToLast() {
  // Rows still waiting for their layout are scrolled to once they have it.
  if (layoutTimer_->isActive()) scrollPending_ = true;
  else scrollTo(model_->index(model_->rows() - 1, 0));
}

int NameList::selectedRow() const {
  const QModelIndex current = currentIndex();
  if (current.isValid() && selectionModel()->isSelected(current)) return current.row();
  const QModelIndexList sel = selectionModel()->selectedIndexes();
  return sel.isEmpty() ? -1 : sel.first().row();
}

void NameList::selectRow(int row) {
  setCurrentIndex(row >= 0 && row < rowCount() ? model_->index(row, 0) : QModelIndex());
}

NameList* makeNameList(QWidget* parent, const QString& objectName, bool highScoreHeader) {
  auto* list = new NameList(parent, objectName, nameListHeaders(highScoreHeader), true);
  list->setAlternatingRowColors(true);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  sizeNameColumns(list);
  list->header()->setSectionsClickable(true);
  list->header()->setStretchLastSection(true);
  return list;
}

NameList* makeClassicList(QWidget* parent, const QString& objectName) {
  auto* list = new NameList(parent, objectName, {QStringLiteral("名字")}, false);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  list->setHeaderHidden(true);
  // Names flow in columns like an icon list would; a plain column keeps the order obvious.
  return list;
}

int nameColumn(const NameList* list) { return list->rows()->nameColumn(); }

void appendNameRows(NameList* list, const std::vector<db::NameRecord>& rows, bool scroll) {
  list->appendRecords(rows, scroll);
}

void appendNameRow(NameList* list, const db::NameRecord& row, bool scroll) {
  appendNameRows(list, {row}, scroll);
}

QString selectedName(const NameList* list) {
  if (!list) return {};
  const int row = list->selectedRow();
  return row < 0 ? QString() : list->text(row, nameColumn(list));
}

std::vector<std::vector<std::string>> listCells(const NameList* list) {
  std::vector<std::vector<std::string>> out(static_cast<size_t>(list->rowCount()));
  for (int i = 0; i < list->rowCount(); ++i) list->rows()->cellsOf(i, out[static_cast<size_t>(i)]);
  return out;
}

std::vector<std::string> listHeaders(const NameList* list) {
  std::vector<std::string> out;
  for (const QString& h : list->rows()->headers()) out.push_back(h.toStdString());
  return out;
}

void exportNameList(NameList* list, bool csv, const ExportDialogs& dialogs) {
  const QString file = dialogs.askFile(csv ? QStringLiteral("*.csv") : QStringLiteral("*.txt"),
                                       csv ? QStringLiteral("csv") : QStringLiteral("txt"));
  if (file.isEmpty()) return;
  // Written slice by slice with its progress shown: a list of any length keeps the window live.
  ExportListRows(list, file, csv, listHeaders(list), [tell = dialogs.tell](const app::WriteOutcome& w) {
    if (!w)
      tell(QStringLiteral("导出失败：") + QString::fromStdString(w.message), QStringLiteral("导出资料"), true);
    else
      tell(QString::fromUtf8(names::kExportDone), QStringLiteral("特别提示"), false);
  });
}

void exportNameList(QWidget* parent, const NameList* list, bool csv) {
  QPointer<QWidget> owner(parent);
  ExportDialogs dialogs;
  dialogs.askFile = [parent](const QString& filter, const QString& suffix) {
    return messages().saveFileName(parent, QStringLiteral("导出资料"), filter, suffix);
  };
  dialogs.tell = [owner](const QString& text, const QString& title, bool failed) {
    if (failed) messages().warning(owner, text, title);
    else messages().information(owner, text, title);
  };
  exportNameList(const_cast<NameList*>(list), csv, dialogs);
}

}  // namespace navrelo::ui
