// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eight-column name list shared by the filter, poetry and attribute windows, with the
// name's 品质 after 评分 (see quality_column.h) and the window's right-click menu "右键菜单".
#include <QMenu>
#include <QStringList>
#include <vector>

#include "names/active_list.h"
#include "ui/name_list.h"

namespace navrelo::ui {

// One row of the list: 序号 … 评分 as texts (and the cells of the columns after 品质).
using Row = QStringList;

class NameListView : public NameList {
  Q_OBJECT
 public:
  // `trailing`: stored columns shown after 品质 (the poetry list's 出处).
  NameListView(const QString& objectName, QWidget* parent = nullptr, const QStringList& trailing = {});

  static QStringList headers();
  void appendRows(const std::vector<Row>& rows);
  // The rows of a run, numbered by their place (the list is emptied when a run starts).
  void appendRunRows(const std::vector<db::NameRecord>& found);
  // The surname of the rows a run is about to append (their 品质 reads its length); empty:
  // recognised from each name.
  void setSurname(const QString& surname) { surname_ = surname; }
  // Name column (1) of the selected row; empty when nothing is selected.
  QString selectedName() const;
  // Every row's cells but 品质, in list order.
  std::vector<std::vector<std::string>> cells() const { return listCells(this); }
  QMenu* menu() const { return menu_; }
  QAction* menuAction(names::ListAction a) const;

 signals:
  void actionChosen(names::ListAction action);

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  QMenu* menu_;
  std::vector<QAction*> actions_;
  QString surname_;
};

}  // namespace navrelo::ui
