// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/name_list_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>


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

void NameListView::appendRows(const std::vector<Row>& rows) { appendTexts(rows, surname_, false); }

void NameListView::appendRunRows(const std::vector<db::NameRecord>& found) {
  rows()->appendRecords(found, static_cast<int>(surname_.toStdU32String().size()));
}

QString NameListView::selectedName() const {
  const int row = selectedRow();
  return row < 0 ? QString() : text(row, 1);
}

void NameListView::contextMenuEvent(QContextMenuEvent* e) {
  const QModelIndex at = indexAt(viewport()->mapFrom(this, e->pos()));
  if (at.isValid()) setCurrentIndex(at);
  menu_->popup(e->globalPos());
}

}  // namespace navrelo::ui
