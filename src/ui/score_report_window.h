// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The score report: one HTML pane under a row of buttons. It reads the report files of the
// data folder by name, so a newer report shows the next time a button is pressed.
#include <QWidget>

class QPushButton;

namespace navrelo::ui {

class HtmlView;
class MainWindow;

class ScoreReportWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ScoreReportWindow(MainWindow& main);
  // Shows mzpf.htm and labels 名一 … 名三 with the given name's characters.
  void showReport();
  HtmlView* view() const { return view_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void showDataFile(const QString& file);
  void lookUp(QPushButton* b);
  void showNoWomen();

  MainWindow& main_;
  HtmlView* view_;
  QWidget* buttons_;
  QPushButton* given_[3];
};

}  // namespace navrelo::ui
