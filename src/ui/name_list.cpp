#include "ui/name_list.h"

#include <QHeaderView>
#include <QPointer>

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

QTreeWidget* makeNameList(QWidget* parent, const QString& objectName, bool highScoreHeader) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(objectName);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setAlternatingRowColors(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  list->setHeaderLabels(nameListHeaders(highScoreHeader));
  const int widths[] = {50, 90, 130, 110, 90, 90, 130, 50};
  for (int i = 0; i < 8; ++i) list->setColumnWidth(i, widths[i]);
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
