// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/name_list_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <iterator>

#include "ui/list_actions.h"


namespace navrelo::ui {

QStringList NameListView::headers() {
  return {QStringLiteral("序号"),     QStringLiteral("名字"),     QStringLiteral("汉字拼音"),
          QStringLiteral("汉字五行"), QStringLiteral("汉字笔画"), QStringLiteral("康熙笔画"),
          QStringLiteral("五格"),     QStringLiteral("评分")};
}

NameListView::NameListView(const QString& objectName, QWidget* parent, const QStringList& trailing)
    : NameList(parent, objectName, headers() + trailing, true, static_cast<int>(headers().size())) {
  setAlternatingRowColors(true);
  sizeNameColumns(this);
  menu_ = new QMenu(QStringLiteral("右键菜单"), this);
  menu_->setObjectName(QStringLiteral("右键菜单"));
  for (const ListActionItem& item : kListActions) {
    QAction* act = menu_->addAction(QString::fromUtf8(item.menuCaption));
    act->setObjectName(QString::fromUtf8(item.menuCaption));
    connect(act, &QAction::triggered, this, [this, a = item.action] { emit actionChosen(a); });
    actions_.push_back(act);
  }
}

QAction* NameListView::menuAction(names::ListAction a) const {
  // The lookup is linear and returns nullptr for an action missing from the table.
  for (size_t i = 0; i < std::size(kListActions); ++i)
    if (kListActions[i].action == a) return actions_[i];
  return nullptr;
}

void NameListView::appendRows(const std::vector<Row>& rows) { appendTexts(rows, surname_, false); }

void NameListView::appendRunRows(const std::vector<db::NameRecord>& found) {
  // The length is counted in UTF-32 code points, one per character. An empty surname gives 0,
  // which means recognised from each name.
  rows()->appendRecords(found, static_cast<int>(surname_.toStdU32String().size()));
}

QString NameListView::selectedName() const {
  const int row = selectedRow();
  return row < 0 ? QString() : text(row, 1);
}

void NameListView::contextMenuEvent(QContextMenuEvent* e) {
  // The event position is mapped into viewport coordinates to find the row. A click on empty space
  // keeps the current row.
  const QModelIndex at = indexAt(viewport()->mapFrom(this, e->pos()));
  if (at.isValid()) setCurrentIndex(at);
  menu_->popup(e->globalPos());
}

}  // namespace navrelo::ui
