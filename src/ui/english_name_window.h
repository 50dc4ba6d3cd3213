// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 取英文名: the English given names of the chosen sex whose initial is the initial of the
// reading of the baby's Chinese given name, each line with its Chinese rendering, origin and
// meaning. Closing the window brings MainWindow back.
#include <QWidget>

#include "ui/window_env.h"

class QLineEdit;
class QRadioButton;
class QTreeWidget;

namespace navrelo::ui {

class EnglishNameWindow : public QWidget {
  Q_OBJECT
 public:
  explicit EnglishNameWindow(WindowEnvPtr env, QWidget* parent = nullptr);

  QTreeWidget* list() const { return list_; }
  void generate();  // "生成"

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  WindowEnvPtr env_;
  QLineEdit* surname_ = nullptr;
  QLineEdit* given_ = nullptr;
  QRadioButton* male_ = nullptr;
  QRadioButton* female_ = nullptr;
  QTreeWidget* list_ = nullptr;
};

}  // namespace navrelo::ui
