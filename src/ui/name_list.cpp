#include "ui/name_list.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <algorithm>

#include "names/export.h"
#include "ui/list_export.h"
#include "ui/message_service.h"
#include "ui/quality_column.h"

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
  ColumnFitter(QTreeWidget* list, std::vector<int> natural) : QObject(list), list_(list), natural_(std::move(natural)) {
    setObjectName(kName);
    list->header()->setMinimumSectionSize(24);  // the style's default would stop the squeeze early
    list->viewport()->installEventFilter(this);
  }
  static ColumnFitter* of(QTreeWidget* list) {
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
    const double share = spare > 0 ? std::min(1.0, double(excess) / spare) : 0.0;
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
        w -= static_cast<int>((natural_[c] - floor[c]) * share + 0.999);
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
  QTreeWidget* list_;
  std::vector<int> natural_;
};

}  // namespace

void sizeNameColumns(QTreeWidget* list) {
  // The widest text a column usually holds: a four-character name, its readings, elements and
  // strokes, the five grids and a score; the header's caption when that is wider.
  static const char* const kWidest[] = {"5000", "欧阳子涵", "ou yang zi han ", "金-金-金-金",
                                        "18-18-18-18", "18-18-18-18", "18,28,38,48,58", "100"};
  const QFontMetrics fm(list->font());
  const int pad = 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 10;
  QHeaderView* h = list->header();
  std::vector<int> natural;
  for (int c = 0; c < list->columnCount(); ++c) {
    int w = h->sectionSizeHint(c);
    if (c < static_cast<int>(std::size(kWidest))) w = std::max(w, fm.horizontalAdvance(QString::fromUtf8(kWidest[c])) + pad);
    natural.push_back(w);
    list->setColumnWidth(c, w);
  }
  delete ColumnFitter::of(list);
  new ColumnFitter(list, std::move(natural));
}

void fitNameColumnsToRows(QTreeWidget* list) {
  ColumnFitter* fitter = ColumnFitter::of(list);
  for (int c = 0; c < list->columnCount(); ++c) {
    list->resizeColumnToContents(c);  // the rows' widest cell or the caption
    const int w = list->header()->sectionSize(c);
    if (fitter) fitter->setNatural(c, w);
    else list->setColumnWidth(c, w);
  }
  if (fitter) fitter->apply();
}

QTreeWidget* makeNameList(QWidget* parent, const QString& objectName, bool highScoreHeader) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(objectName);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setAlternatingRowColors(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  list->setHeaderLabels(nameListHeaders(highScoreHeader));
  sizeNameColumns(list);
  list->header()->setSectionsClickable(true);
  list->header()->setStretchLastSection(true);
  addQualityColumn(list);
  return list;
}

QTreeWidget* makeClassicList(QWidget* parent, const QString& objectName) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(objectName);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  list->setColumnCount(1);
  list->setHeaderHidden(true);
  // Names flow in columns like an icon list would; a plain column keeps the order obvious.
  return list;
}

int nameColumn(const QTreeWidget* list) { return list->columnCount() == 1 ? 0 : 1; }

void appendNameRows(QTreeWidget* list, const std::vector<db::NameRecord>& rows, bool scroll) {
  if (rows.empty()) return;
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  int ordinal = list->topLevelItemCount();
  const bool classic = list->columnCount() == 1;
  for (const auto& r : rows) {
    ++ordinal;
    QStringList cells;
    if (classic) {
      cells << QString::fromStdString(r.name);
    } else {
      cells << QString::number(ordinal) << QString::fromStdString(r.name)
            << QString::fromStdString(r.pinyin) << QString::fromStdString(r.elements)
            << QString::fromStdString(r.strokes) << QString::fromStdString(r.kangxi)
            << QString::fromStdString(r.grids) << QString::number(r.score);
    }
    items << makeNameRowItem(list, cells, QString::fromStdString(r.surname));
  }
  list->addTopLevelItems(items);
  if (scroll) list->scrollToItem(items.last());
}

void appendNameRow(QTreeWidget* list, const db::NameRecord& row, bool scroll) {
  appendNameRows(list, {row}, scroll);
}

QString selectedName(const QTreeWidget* list) {
  if (!list) return {};
  const auto sel = list->selectedItems();
  if (sel.isEmpty()) return {};
  return sel.first()->text(nameColumn(list));
}

std::vector<std::vector<std::string>> listCells(const QTreeWidget* list) {
  std::vector<std::vector<std::string>> out;
  const int n = list->topLevelItemCount();
  out.reserve(n);
  for (int i = 0; i < n; ++i) {
    const QTreeWidgetItem* it = list->topLevelItem(i);
    std::vector<std::string> row;
    for (int c = 0; c < storedColumnCount(list); ++c) row.push_back(it->text(c).toStdString());
    out.push_back(std::move(row));
  }
  return out;
}

std::vector<std::string> listHeaders(const QTreeWidget* list) {
  std::vector<std::string> out;
  const QTreeWidgetItem* h = list->headerItem();
  for (int c = 0; c < storedColumnCount(list); ++c) out.push_back(h->text(c).toStdString());
  return out;
}

void exportNameList(QWidget* parent, const QTreeWidget* list, bool csv) {
  const QString file =
      messages().saveFileName(parent, QStringLiteral("导出资料"), csv ? QStringLiteral("*.csv") : QStringLiteral("*.txt"),
                              csv ? QStringLiteral("csv") : QStringLiteral("txt"));
  if (file.isEmpty()) return;
  // Written slice by slice with its progress shown: a list of any length keeps the window live.
  QPointer<QWidget> owner(parent);
  ExportListRows(const_cast<QTreeWidget*>(list), file, csv, listHeaders(list), [owner](const app::WriteOutcome& w) {
    if (!w) {
      messages().warning(owner, QString::fromStdString(w.message), QStringLiteral("导出资料"));
      return;
    }
    messages().information(owner, QStringLiteral("导出成功　　"), QStringLiteral("特别提示"));
  });
}

}  // namespace navrelo::ui
