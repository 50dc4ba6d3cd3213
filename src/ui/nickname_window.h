// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 取小名: random family nicknames in three patterns, and the judgement of a typed one, each
// with its readings, elements, Kangxi strokes and the 81-number meaning of the total with the
// surname. MainWindow stays hidden while this window is open.
#include <QWidget>
#include <memory>
#include <vector>

#include "domain/result.h"
#include "tools/nickname.h"
#include "ui/name_list_view.h"
#include "ui/run_controller.h"
#include "ui/window_env.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace navrelo::ui {

class NicknameWindow : public QWidget {
  Q_OBJECT
 public:
  explicit NicknameWindow(WindowEnvPtr env, QWidget* parent = nullptr);
  ~NicknameWindow() override;

  QTreeWidget* list() const { return list_; }
  bool generating() const { return running_; }

  void generate();        // 按钮生成
  void customEvaluate();  // 按钮自定义测算

 signals:
  void generationFinished();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void appendRows(const std::vector<tools::NicknameRow>& rows);
  void showRows(const std::vector<tools::NicknameRow>& rows);  // the finished run, ordered by class
  void showFailure(const Error& why);
  void copyRow(QTreeWidgetItem* item);

  WindowEnvPtr env_;
  QRadioButton* patternDouble_ = nullptr;
  QRadioButton* patternLittle_ = nullptr;
  QRadioButton* patternEr_ = nullptr;
  QPushButton* generate_ = nullptr;
  QPushButton* custom_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QTreeWidget* list_ = nullptr;
  bool running_ = false;  // the run in progress blocks closing (LoopAbortFlag false)
  RunController<char> run_;  // the rows come back in one piece, sorted
};

}  // namespace navrelo::ui
