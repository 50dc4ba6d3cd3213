// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 自选名字列表: favourites of the current surname on the left, the saved report on the right.
#include <QWidget>

#include "domain/result.h"

class QListWidget;
class QMenu;

namespace navrelo::ui {

class HtmlView;
class MainWindow;

class FavouritesWindow : public QWidget {
  Q_OBJECT
 public:
  explicit FavouritesWindow(MainWindow& main);
  // Rebuilds the list from the database and shows the first entry's report.
  void refill();
  QListWidget* list() const { return list_; }
  HtmlView* view() const { return view_; }
  // Menu actions (also reachable from tests).
  void deleteSelected();
  void deleteAllOfSurname();
  void resetSurname();

 private:
  void showEntry(const QString& entry);
  // Damage offers the repair; any other failure is a warning titled `title`.
  void showFailure(const Error& why, const QString& title);
  void showBlank();
  void popupMenu(const QPoint& pos);

  MainWindow& main_;
  QListWidget* list_;
  HtmlView* view_;
  QMenu* menu_;
  QAction* deleteAction_;
};

}  // namespace navrelo::ui
