#pragma once
// The eight-column name list shared by the filter, poetry and attribute windows, with the
// window's right-click menu "右键菜单".
#include <QMenu>
#include <QTreeWidget>
#include <vector>

#include <QStringList>

namespace navrelo::ui {

// One row of the list: 序号 … 评分 as texts.
using Row = QStringList;

enum class MenuItem { Score, Copy, AddFavourite, ShowFavourites, Search };

class NameListView : public QTreeWidget {
  Q_OBJECT
 public:
  NameListView(const QString& objectName, QWidget* parent = nullptr);

  static QStringList headers();
  void appendRows(const std::vector<Row>& rows);
  // Name column (1) of the selected row; empty when nothing is selected.
  QString selectedName() const;
  // Every row's cells, in list order (what the exports write).
  std::vector<std::vector<std::string>> cells() const;
  QMenu* menu() const { return menu_; }
  QAction* menuAction(MenuItem a) const;

 signals:
  void actionChosen(MenuItem action);

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  QMenu* menu_;
  std::vector<QAction*> actions_;
};

}  // namespace navrelo::ui
