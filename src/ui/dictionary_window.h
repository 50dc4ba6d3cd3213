// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small dictionary browser: search panel, back, forward, print and close.
#include <QWidget>

class QGroupBox;
class QLineEdit;

namespace navrelo::ui {

class HtmlView;
class MainWindow;

class DictionaryWindow : public QWidget {
  Q_OBJECT
 public:
  explicit DictionaryWindow(MainWindow& main);
  void showSearchPanel();
  // Looks the character up and shows its page; the search panel is hidden.
  void lookUp(const QString& character);
  // The search panel's 确定: one Chinese character is looked up, anything else refused.
  void searchTyped();
  HtmlView* view() const { return view_; }

 private:
  MainWindow& main_;
  HtmlView* view_;
  QGroupBox* searchPanel_;
  QLineEdit* input_;
};

}  // namespace navrelo::ui
