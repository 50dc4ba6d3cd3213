#include "ui/name_list_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>

#include "ui/quality_column.h"

namespace navrelo::ui {

QStringList NameListView::headers() {
  return {QStringLiteral("序号"),     QStringLiteral("名字"),     QStringLiteral("汉字拼音"),
          QStringLiteral("汉字五行"), QStringLiteral("汉字笔画"), QStringLiteral("康熙笔画"),
          QStringLiteral("五格"),     QStringLiteral("评分")};
}

NameListView::NameListView(const QString& objectName, QWidget* parent) : QTreeWidget(parent) {
  setObjectName(objectName);
  setHeaderLabels(headers());
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setAlternatingRowColors(true);
  const int widths[] = {40, 66, 110, 76, 70, 74, 104, 40};
  for (int i = 0; i < 8; ++i) setColumnWidth(i, widths[i]);
  addQualityColumn(this);
  menu_ = new QMenu(QStringLiteral("右键菜单"), this);
  menu_->setObjectName(QStringLiteral("右键菜单"));
  const std::pair<MenuItem, const char*> items[] = {
      {MenuItem::Score, "名字评分"},          {MenuItem::Copy, "复制此名"},
      {MenuItem::AddFavourite, "加入自选"},   {MenuItem::ShowFavourites, "查看自选"},
      {MenuItem::Search, "so搜同名"}};
  for (auto [a, text] : items) {
    QAction* act = menu_->addAction(QString::fromUtf8(text));
    act->setObjectName(QString::fromUtf8(text));
    connect(act, &QAction::triggered, this, [this, a = a] { emit actionChosen(a); });
    actions_.push_back(act);
  }
}

QAction* NameListView::menuAction(MenuItem a) const { return actions_[static_cast<int>(a)]; }

void NameListView::appendRows(const std::vector<Row>& rows) {
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  for (const Row& r : rows) items.append(makeNameRowItem(this, r, surname_));
  addTopLevelItems(items);
}

QString NameListView::selectedName() const {
  QTreeWidgetItem* it = currentItem();
  if (!it || !it->isSelected()) {
    auto sel = selectedItems();
    it = sel.isEmpty() ? nullptr : sel.first();
  }
  return it ? it->text(1) : QString();
}

std::vector<std::vector<std::string>> NameListView::cells() const {
  std::vector<std::vector<std::string>> out;
  out.reserve(static_cast<size_t>(topLevelItemCount()));
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = topLevelItem(i);
    std::vector<std::string> row;
    for (int c = 0; c < storedColumnCount(this); ++c) row.push_back(it->text(c).toStdString());
    out.push_back(std::move(row));
  }
  return out;
}

void NameListView::contextMenuEvent(QContextMenuEvent* e) {
  if (QTreeWidgetItem* it = itemAt(viewport()->mapFrom(this, e->pos()))) setCurrentItem(it);
  menu_->popup(e->globalPos());
}

}  // namespace navrelo::ui
